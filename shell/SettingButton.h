// The button component that opens the settings popup, and its placement on a screen's asset.
#pragma once

#include "platform/core/Scene.h"

class SettingButton : public platform::Component {
 public:
  // Called by the button's pointer-up: a new settings popup on the stack.
  void OnClick();
};

// Editor data of a screen: a "SettingButton" object under `parent` whose button calls OnClick.
void PlaceSettingButton(platform::SceneObject& parent);
