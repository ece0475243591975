// The sound categories. Member names are part of localisation terms and resource paths, so they are
// spelled exactly as the data uses them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class SoundType : std::int32_t {
  FARTING = 0,
  AIRHORN = 1,
  HORROR = 2,
  MEME = 3,
  TASER = 4,
  ANIMAL = 5,
  GUN = 6,
  SIREN = 7,
  CARHORN = 8,
  HAIRCUT = 9,
  DOORBELL = 10,
  NOTIFICATION = 11,
  EXPLOSION = 12,
  BREAKING = 13,
  ASMR = 14,
  CHRISMAST = 15,
  ADS = 999,
};

// The member name; a value with no member reads as its decimal number.
std::string SoundTypeName(SoundType type);
// The member of that exact name; none for any other text.
std::optional<SoundType> SoundTypeFromName(std::string_view name);

// The text form in log lines: the member name.
std::string TextForm(SoundType type);
