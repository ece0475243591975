/*
 * Turns elapsed and total time into a slider fraction, such as 0.25 for 15 of 60 seconds, and a
 * formatted text.
 */
#include "play/ShowTimeSlider.h"

#include "foundation/Utilities.h"

void ShowTimeSlider::ShowTime(float runTime, float totalTime) {
  if (slider != nullptr) slider->SetValue(runTime / totalTime);
  DisplayTime(textTime, runTime);
}

void ShowTimeSlider::DisplayTime(platform::Text* timerText, float seconds) {
  Utilities::DisplayTime(platform::Ref<platform::Text>(timerText), seconds);
}
