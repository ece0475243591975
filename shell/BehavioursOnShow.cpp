/*
 * Puts a new popup on the caller's list, either above those already shown or after hiding the last
 * one.
 */
#include "shell/BehavioursOnShow.h"

namespace {

void HideTopThenShow(PopupList& popups, const platform::Ref<platform::PopupContainer>& newPopup) {
  // The last entry is read before the append; afterwards it would be the new popup itself. An
  // empty list hides nothing.
  if (!popups.empty())
    if (platform::PopupContainer* top = popups.back().Get()) top->Hide();
  newPopup->Show();
  popups.push_back(newPopup);
}

}  // namespace

void KeepCurrent::Process(PopupList& popups, platform::Ref<platform::PopupContainer> newPopup) const {
  popups.push_back(newPopup);
  newPopup->Show();
}

void HideCurrent::Process(PopupList& popups, platform::Ref<platform::PopupContainer> newPopup) const {
  HideTopThenShow(popups, newPopup);
}

void RemoveCurrent::Process(PopupList& popups, platform::Ref<platform::PopupContainer> newPopup) const {
  HideTopThenShow(popups, newPopup);
}
