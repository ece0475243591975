// A decoration of the category list: while enabled, its object pulses in scale, there and back.
#pragma once

#include "platform/core/Scene.h"

class SelectModeButton : public platform::Component {
 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};
