// 32-bit integer arithmetic that wraps around, as the engine's integers do, for numbers that come
// from stored or bundled data and so may sit at any value: never undefined behaviour.
#pragma once

#include <cstdint>

namespace platform {

// a + b modulo 2^32: 2147483647 + 1 is -2147483648.
constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  // Unsigned arithmetic wraps by definition, and since C++20 the conversion back is modular too.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// a × b modulo 2^32.
constexpr std::int32_t WrappingMultiply(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace platform
