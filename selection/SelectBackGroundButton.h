// The opener of the background popup, placed on a screen's button by its asset.
#pragma once

#include "platform/core/Scene.h"

class SelectBackGroundButton : public platform::Component {
 public:
  // Pushes a fresh "SelectBackGroundUIPopup"; bound to its button's pointer-up by the asset.
  void OnClick();
};
