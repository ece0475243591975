// A slider and a text that show how far a timed run has gone, kept for the editor; nothing in the
// app uses it.
#pragma once

#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

class ShowTimeSlider : public platform::Component {
 public:
  // Editor data.
  platform::Slider* slider = nullptr;
  platform::Text* textTime = nullptr;

  // The slider shows runTime / totalTime and the text shows runTime.
  void ShowTime(float runTime, float totalTime);
  // Formats exactly as Utilities::DisplayTime.
  static void DisplayTime(platform::Text* timerText, float seconds);
};
