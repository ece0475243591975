/*
 * Checks the clock text DisplayTime writes into a label, from zero through hours to NaN and
 * infinity, and that it can be called with a null or destroyed label.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestRuntime.h"
#include "foundation/Utilities.h"

namespace {

class UtilitiesTest : public testing_support::RuntimeFixture {};

TEST_F(UtilitiesTest, DisplayTimeFormats) {
  auto& label = Rt().GetScene().CreateObject("Timer").AddComponent<platform::Text>();
  // Fractions are dropped, not rounded (59.9 stays 00:59), and the hours part appears from 3600
  // seconds on.
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {
      {0.0f, "00:00"},
      {0.5f, "00:00"},
      {59.9f, "00:59"},
      {60.0f, "01:00"},
      {3599.9f, "59:59"},
      {3600.0f, "01:00:00"},
      {3661.5f, "01:01:01"},
      {-3.0f, "00:00"},
      {9.0f, "00:09"},
      {360000.0f, "100:00:00"},
      {std::numeric_limits<float>::quiet_NaN(), "00:00"},
      {std::numeric_limits<float>::infinity(), "2147483647:2147483647:00"},  // saturated, no undefined cast
  };
  for (const auto& c : cases) {
    // Without this reset, a call that wrote nothing for 0.5 would pass on the "00:00" left by 0.0.
    label.SetText("unset");
    Utilities::DisplayTime(&label, c.seconds);
    EXPECT_EQ(label.GetText(), c.text) << c.seconds;
  }
}

TEST_F(UtilitiesTest, AMissingOrDestroyedLabelIsLeftAlone) {
  Utilities::DisplayTime(nullptr, 5.0f);
  auto& object = Rt().GetScene().CreateObject("Timer");
  platform::Ref<platform::Text> label(object.AddComponent<platform::Text>());
  Rt().GetScene().Destroy(object);
  Frames(1);
  // Makes sure the call below really gets a label whose object is gone.
  ASSERT_EQ(label, nullptr);
  Utilities::DisplayTime(label, 5.0f);
}

}  // namespace
