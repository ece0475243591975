/*
 * Both conversions go through single code points: DecodeUtf8 reads one from the bytes for
 * Utf16FromUtf8, and Utf8FromUtf16 joins a surrogate pair into one for AppendUtf8 to encode.
 * Damage turns into the replacement character instead of an error, so the output may hold
 * characters the input did not.
 */
#include "platform/data/Utf8.h"

namespace platform {
namespace {

// U+20AC takes the three-byte branch and gives E2 82 AC. The value is not checked here; the caller
// replaces lone surrogates first.
void AppendUtf8(std::string& out, std::uint32_t code_point) {
  const auto byte = [&](std::uint32_t value) { out += static_cast<char>(static_cast<unsigned char>(value)); };
  if (code_point < 0x80) {
    byte(code_point);
  } else if (code_point < 0x800) {
    byte(0xC0 | (code_point >> 6));
    byte(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    byte(0xE0 | (code_point >> 12));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  } else {
    byte(0xF0 | (code_point >> 18));
    byte(0x80 | ((code_point >> 12) & 0x3F));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  }
}

bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

// pos must be below text.size(), as the first byte is read without a check.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto byte_at = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[k]));
  };
  const std::uint32_t lead = byte_at(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }

  std::size_t length = 0;
  std::uint32_t code_point = 0;
  // Bounds of the second byte; they exclude overlong forms, surrogates and values past U+10FFFF.
  std::uint32_t second_min = 0x80;
  std::uint32_t second_max = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
    if (lead == 0xE0) second_min = 0xA0;
    if (lead == 0xED) second_max = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
    if (lead == 0xF0) second_min = 0x90;
    if (lead == 0xF4) second_max = 0x8F;
  } else {
    // Bytes 80 to BF, C0, C1 and F5 upwards land here; C0 and C1 could begin only overlong forms.
    ++pos;
    return kReplacementCharacter;
  }

  if (text.size() - pos < length) {
    ++pos;
    return kReplacementCharacter;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const std::uint32_t next = byte_at(pos + k);
    const std::uint32_t min = k == 1 ? second_min : 0x80;
    const std::uint32_t max = k == 1 ? second_max : 0xBF;
    // In E2 82 41 the 41 fails here, yet pos moves by one only: E2 and then 82 each become U+FFFD,
    // and 41 is still read as "A".
    if (next < min || next > max) {
      ++pos;
      return kReplacementCharacter;
    }
    code_point = (code_point << 6) | (next & 0x3F);
  }
  pos += length;
  return code_point;
}

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string units;
  units.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::uint32_t code_point = DecodeUtf8(text, pos);
    if (code_point >= 0x10000) {
      // U+1F600 leaves the offset F600, which splits into 3D and 200 and gives the pair D83D DE00.
      const std::uint32_t offset = code_point - 0x10000;
      units += static_cast<char16_t>(0xD800 + (offset >> 10));
      units += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    } else {
      units += static_cast<char16_t>(code_point);
    }
  }
  return units;
}

std::string Utf8FromUtf16(std::u16string_view units) {
  std::string out;
  // A starting size only: one unit may need three bytes, so the string can still grow.
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t unit = units[i];
    if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      AppendUtf8(out,
                 0x10000 + ((unit - 0xD800) << 10) + (static_cast<std::uint32_t>(units[i + 1]) - 0xDC00));
      // The low half went into the pair; visited again, it would add a U+FFFD.
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(out, kReplacementCharacter);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace platform
