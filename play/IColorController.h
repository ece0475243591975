// The colour of a weapon effect; no code of the app sets one.
#pragma once

#include "platform/core/Math.h"

class IColorController {
 public:
  virtual ~IColorController() = default;
  virtual void SetColor(platform::Color color) = 0;
};
