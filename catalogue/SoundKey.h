// The key that names a sound across categories: category × 20 + number. It is what the saved progress
// holds, so it must never change while numbers stay below 20.
#pragma once

#include "catalogue/SoundType.h"

constexpr int SoundKey(SoundType type, int id) { return id + static_cast<int>(type) * 20; }
