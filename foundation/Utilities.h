// Writes a duration as minutes and seconds, or hours, minutes and seconds, into a text label.
#pragma once

#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

class Utilities : public platform::Component {
 public:
  // Nothing when the label is missing or destroyed; "00:00" for a duration that is not above zero.
  static void DisplayTime(const platform::Ref<platform::Text>& timerText, float timeToDisplay);
};
