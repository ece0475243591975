// Stretches its element over its parent, once, at its set-up.
#pragma once

#include "platform/core/Scene.h"

class AutoFitParent : public platform::Component {
 protected:
  void OnFirstFrame() override;
};
