// The app's source of pseudo-random numbers: ranged integers and floats, and a weighted index.
#pragma once

#include <span>

class IRandomService {
 public:
  virtual ~IRandomService() = default;

  // An index into weights, chosen with probability weights[i] / sum of weights.
  virtual int GetRandomIndex(std::span<const int> weights) = 0;
  // A float from min up to max, max excluded unless includeMax (though rounding to float can land on it);
  // min itself when min >= max.
  virtual float GetFloat(float min, float max, bool includeMax) = 0;
  // A float from 0 up to 1, 1 excluded unless includeOne (though rounding to float can land on it).
  virtual float GetFloat(bool includeOne) = 0;
  // An int in [min, max - 1]; min itself when max - min, a 32-bit wrapping difference, is 0 or less.
  virtual int GetInt(int min, int max) = 0;

 protected:
  IRandomService() = default;
  IRandomService(const IRandomService&) = default;
  IRandomService& operator=(const IRandomService&) = default;
};
