/*
 * Maps each banner position to its text form, with the centre as the fallback.
 */
#include "ads/AdsExtensions.h"

std::string AdsExtensions::PositionToString(AdsHelper::AdPosition position) {
  switch (position) {
    case AdsHelper::AdPosition::TOP_CENTER:
      return "top_center";
    case AdsHelper::AdPosition::BOT_CENTER:
      return "bottom_center";
    case AdsHelper::AdPosition::CENTER:
      break;
  }
  return "centered";
}
