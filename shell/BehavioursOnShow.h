// The three show behaviours: keep the popups below shown, or hide the current top first.
#pragma once

#include "shell/IBehaviourOnShow.h"

// Appends the new popup and shows it; the popups below stay shown. Every push in the app uses it.
class KeepCurrent : public IBehaviourOnShow {
 public:
  void Process(PopupList& popups, platform::Ref<platform::PopupContainer> newPopup) const override;
};

// Hides the current top (its hide-begins listener takes it off the stack), then shows and appends
// the new popup.
class HideCurrent : public IBehaviourOnShow {
 public:
  void Process(PopupList& popups, platform::Ref<platform::PopupContainer> newPopup) const override;
};

// Same steps as HideCurrent; kept as its own policy so callers can say which they mean.
class RemoveCurrent : public IBehaviourOnShow {
 public:
  void Process(PopupList& popups, platform::Ref<platform::PopupContainer> newPopup) const override;
};
