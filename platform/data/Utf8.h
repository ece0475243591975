// UTF-8 decoding and the conversions between UTF-8 and UTF-16 that the JSON writer and the Java
// side's texts share, so a damaged text reads the same everywhere it goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at `pos` and moves past it. Only the well-formed sequences of the
// UTF-8 definition are accepted; a byte that does not begin one (stray continuation, overlong form,
// encoded surrogate, beyond U+10FFFF, cut short) costs exactly that byte and yields U+FFFD, so the
// caller always makes progress and a damaged sequence cannot swallow the valid text after it.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& pos);

// The text as UTF-16 code units, each bad byte becoming one U+FFFD (the rule above). A NUL stays a
// NUL; a character beyond U+FFFF becomes a surrogate pair.
std::u16string Utf16FromUtf8(std::string_view text);

// The code units as UTF-8. A surrogate half without its partner, which UTF-8 cannot carry, becomes
// U+FFFD; a NUL stays a NUL.
std::string Utf8FromUtf16(std::u16string_view units);

}  // namespace platform
