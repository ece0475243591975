/*
 * Checks how float colors become byte colors and when two colors count as nearly equal.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Math.h"

using platform::Color;
using platform::Color32;

TEST(ColorTest, BytesClampScaleAndRoundHalfToEven) {
  struct Case {
    Color in;
    Color32 out;
  } cases[] = {
      {{0.5f, 0.5f, 0.5f, 1}, {128, 128, 128, 255}},            // 127.5 rounds to the even 128
      {{1, 0.92156863f, 0.015686275f, 1}, {255, 235, 4, 255}},  // yellow
      {{-1, 2, 0.2f, 0.4f}, {0, 255, 51, 102}},                 // clamped
      {{0.6f, 0, 0, 0}, {153, 0, 0, 0}},
      {{std::numeric_limits<float>::quiet_NaN(), 1, 1, 1}, {0, 255, 255, 255}},  // no undefined cast
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ToColor32(c.in), c.out);
}

TEST(ColorTest, ApproximateEqualityUsesSquaredDistance) {
  // The squared distance here is 1e-12 and passes. The last case differs by 0.00002, whose square
  // of 4e-10 is already too much, so the limit lies between the two.
  EXPECT_TRUE(platform::ApproxEqual(Color{0, 0, 0, 0}, Color{0, 0, 0, 0.000001f}));
  EXPECT_FALSE(platform::ApproxEqual(Color{0, 0, 0, 0}, Color{0, 0, 0, 1}));
  EXPECT_FALSE(platform::ApproxEqual(Color{0, 0, 0, 0}, Color{0, 0, 0.00002f, 0}));
}
