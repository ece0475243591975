// Text forms of the advertisement positions.
#pragma once

#include <string>

#include "ads/AdsHelper.h"

class AdsExtensions {
 public:
  // "centered", "top_center", "bottom_center"; any other value gives "centered".
  static std::string PositionToString(AdsHelper::AdPosition position);
};
