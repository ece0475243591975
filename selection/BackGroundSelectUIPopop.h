// The background popup's grid: its list reloads as the popup begins to show, its close button hides
// it, and while it shows it may trade the banner for a rectangle advertisement.
#pragma once

#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "selection/BackgroundGridController.h"

class BackGroundSelectUIPopop : public BackgroundGridController {
 public:
  // Editor data.
  platform::Button* closeButton = nullptr;

  // The popup component on its own object, found when it starts.
  platform::PopupContainer* popupRef = nullptr;

  // When the remote switch for it is on: the banner goes and the rectangle comes at position 1, and
  // back when the popup hides. Both talk to the bridge directly, so the placement service's own
  // record of a shown banner stays as it was.
  void ActionOnShow();
  void ActionOnHide();

 protected:
  // Needs the background store loaded: the list copy is built here, once.
  void OnFirstFrame() override;
};
