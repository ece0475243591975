#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

std::uint8_t ToByte(float channel) {
  // nearbyint follows the current rounding mode, which is round-half-to-even by default.
  if (std::isnan(channel)) return 0;  // the clamp would let it through to an undefined cast
  const float scaled = std::clamp(channel, 0.0f, 1.0f) * 255.0f;
  return static_cast<std::uint8_t>(std::nearbyint(scaled));
}

}  // namespace

Color32 ToColor32(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

bool ApproxEqual(const Color& a, const Color& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

bool ApproxEqual(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < 1e-10f;
}

}  // namespace platform
