// The policy by which a popup stack takes a new popup: what happens to the popups already on it.
#pragma once

#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"

// Bottom first, top last. Entries read as none once their popup has been destroyed.
using PopupList = std::vector<platform::Ref<platform::PopupContainer>>;

class IBehaviourOnShow {
 public:
  virtual ~IBehaviourOnShow() = default;
  // `newPopup` is alive: the stack refuses a missing popup before asking the behaviour.
  virtual void Process(PopupList& popups, platform::Ref<platform::PopupContainer> newPopup) const = 0;
};
