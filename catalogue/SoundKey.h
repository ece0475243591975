// The key that names a sound across categories: category × 20 + number. It is what the saved progress
// holds, so it must never change while numbers stay below 20. A bundled number near the 32-bit limit
// wraps around, as the engine's integers do.
#pragma once

#include "catalogue/SoundType.h"
#include "platform/core/WrappingInt.h"

constexpr int SoundKey(SoundType type, int id) {
  return platform::WrappingAdd(id, platform::WrappingMultiply(static_cast<int>(type), 20));
}
