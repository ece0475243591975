#include "foundation/CustomRandom.h"

#include "platform/core/Clock.h"

namespace {

// The generator's arithmetic is that of 32-bit words that wrap. Going through unsigned values keeps every
// wrap well defined (signed overflow is not), and unsigned-to-signed conversion is modular in C++20.
std::uint32_t Bits(int value) { return static_cast<std::uint32_t>(value); }
int Signed(std::uint32_t bits) { return static_cast<int>(bits); }
int WrappingAdd(int a, int b) { return Signed(Bits(a) + Bits(b)); }
int WrappingSub(int a, int b) { return Signed(Bits(a) - Bits(b)); }

}  // namespace

CustomRandom::CustomRandom() { SetSeed(platform::SystemClock::TickCount()); }

CustomRandom::CustomRandom(int seed) { SetSeed(seed); }

void CustomRandom::SetSeed(int seed) {
  _x = Bits(seed) * 0xD523648Au;
  _y = 0x32378FC7u;
  _z = 0xD55F8767u;
  _w = 0x104AA1ADu;
}

void CustomRandom::GetInternalState(int& x, int& y, int& z, int& w) const {
  x = Signed(_x);
  y = Signed(_y);
  z = Signed(_z);
  w = Signed(_w);
}

void CustomRandom::SetInternalState(int x, int y, int z, int w) {
  _x = Bits(x);
  _y = Bits(y);
  _z = Bits(z);
  _w = Bits(w);
}

std::uint32_t CustomRandom::Next() {
  const std::uint32_t t = _x ^ (_x << 11u);
  const std::uint32_t w = t ^ (t >> 8u) ^ _w ^ (_w >> 19u);
  _x = _y;
  _y = _z;
  _z = _w;
  _w = w;
  return w & 0x7FFFFFFFu;
}

int CustomRandom::GetInt(int min, int max) {
  const int range = WrappingSub(max, min);
  if (range <= 0) return min;
  const double r = static_cast<double>(Next());
  // r / 2^31 is below 1, so the truncated product stays below range and fits an int.
  const int offset = static_cast<int>(r * InvMaxIntExOne * static_cast<double>(range));
  // min + offset wraps when max - min itself wrapped to a positive range.
  return WrappingAdd(min, offset);
}

int CustomRandom::GetInt(int max) {
  const double r = static_cast<double>(Next());
  return static_cast<int>(r * InvMaxIntExOne * static_cast<double>(max));
}

float CustomRandom::GetFloat(float min, float max, bool includeMax) {
  if (min >= max) return min;
  const double r = static_cast<double>(Next());
  const double scale = includeMax ? InvIntMax : InvMaxIntExOne;
  // The span and the final sum are single precision; only the product is formed in double.
  const float span = max - min;
  return min + static_cast<float>(scale * r * static_cast<double>(span));
}

float CustomRandom::GetFloat(bool includeOne) {
  const double r = static_cast<double>(Next());
  return static_cast<float>(r * (includeOne ? InvIntMax : InvMaxIntExOne));
}

int CustomRandom::GetRandomIndex(std::span<const int> weights) {
  if (weights.empty()) return 0;
  int sum = 0;
  for (const int weight : weights) sum = WrappingAdd(sum, weight);
  int v = GetInt(0, sum);
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (v < weights[i]) return static_cast<int>(i);
    v = WrappingSub(v, weights[i]);
  }
  return 0;
}
