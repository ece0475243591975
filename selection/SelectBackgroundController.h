// The background view's grid: its list reloads as the view begins to show, and its back button
// returns to the category list.
#pragma once

#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "selection/BackgroundGridController.h"

class SelectBackgroundController : public BackgroundGridController {
 public:
  // Editor data.
  platform::Button* backButton = nullptr;

  // The view component on its own object, found when it starts.
  platform::ViewContainer* _viewRef = nullptr;

 protected:
  // Needs the background store loaded: the list copy is built here, once.
  void OnFirstFrame() override;
};
