#include "foundation/Utilities.h"

#include <fmt/format.h>
#include <cmath>
#include <limits>

namespace {
// A float past the int range stays at the range's end, and a NaN (what an infinite duration leaves
// of the seconds) counts as 0, rather than either being an undefined conversion.
int ToIntSaturated(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}
}  // namespace

void Utilities::DisplayTime(const platform::Ref<platform::Text>& timerText, float timeToDisplay) {
  platform::Text* text = timerText.Get();
  if (text == nullptr) return;
  const float t = timeToDisplay;
  if (!(t > 0.0f)) {
    text->SetText("00:00");
    return;
  }
  // Single precision throughout, as the countdown's own arithmetic is.
  const int hours = ToIntSaturated(std::floor(t / 3600.0f));
  const float rest = t - 3600.0f * static_cast<float>(hours);
  const int minutes = ToIntSaturated(std::floor(rest / 60.0f));
  const int seconds = ToIntSaturated(std::floor(std::fmod(rest, 60.0f)));
  if (hours >= 1) {
    text->SetText(fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds));
  } else {
    text->SetText(fmt::format("{:02}:{:02}", minutes, seconds));
  }
}
