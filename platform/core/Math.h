// Colours and vectors with the engine's conversions and approximate comparisons.
#pragma once

#include <cstdint>

namespace platform {

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Color&, const Color&) = default;  // exact: all four components equal
};

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Color32&, const Color32&) = default;
};

// Each channel clamped to 0..1, times 255, rounded to the nearest integer with halves to the even neighbour.
Color32 ToColor32(const Color& c);

// The engine's colour equality: the sum of the squared channel differences is below 9.9999994e-11.
bool ApproxEqual(const Color& a, const Color& b);

struct Vector2 {
  float x = 0, y = 0;
  friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vector3&, const Vector3&) = default;
};

// Vectors are equal when their squared distance is below 1e-10.
bool ApproxEqual(const Vector3& a, const Vector3& b);

}  // namespace platform
