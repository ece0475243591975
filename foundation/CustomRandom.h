// The random service's generator: xorshift128 over four 32-bit words, seedable and reproducible.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/IRandomService.h"

class CustomRandom final : public IRandomService {
 public:
  // Seeded from the system's millisecond tick count.
  CustomRandom();
  explicit CustomRandom(int seed);

  void SetSeed(int seed);
  void GetInternalState(int& x, int& y, int& z, int& w) const;
  void SetInternalState(int x, int y, int z, int w);

  int GetRandomIndex(std::span<const int> weights) override;
  float GetFloat(float min, float max, bool includeMax) override;
  float GetFloat(bool includeOne) override;
  int GetInt(int min, int max) override;
  // trunc(r / 2^31 × max): in [0, max) for a positive max, in (max, 0] for a negative one.
  int GetInt(int max);

 private:
  // Advances the state one xorshift128 step and returns the low 31 bits of the new word.
  std::uint32_t Next();

  static constexpr double InvMaxIntExOne = 4.656612873077393e-10;  // 2^-31
  static constexpr double InvIntMax = 4.656612875245797e-10;       // 1 / 2147483647
  static_assert(InvMaxIntExOne == 0x1p-31);
  static_assert(InvIntMax == 1.0 / 2147483647.0);

  std::uint32_t _x = 0;
  std::uint32_t _y = 0;
  std::uint32_t _z = 0;
  std::uint32_t _w = 0;
};
