/*
 * Converts categories to and from their names by scanning one table, which keeps both directions
 * in agreement.
 */
#include "catalogue/SoundType.h"

#include <array>
#include <utility>

namespace {
// The size must match the rows: a spare slot would be zero-filled, pairing FARTING with an empty
// name.
constexpr std::array<std::pair<SoundType, std::string_view>, 17> kNames{{
    {SoundType::FARTING, "FARTING"},
    {SoundType::AIRHORN, "AIRHORN"},
    {SoundType::HORROR, "HORROR"},
    {SoundType::MEME, "MEME"},
    {SoundType::TASER, "TASER"},
    {SoundType::ANIMAL, "ANIMAL"},
    {SoundType::GUN, "GUN"},
    {SoundType::SIREN, "SIREN"},
    {SoundType::CARHORN, "CARHORN"},
    {SoundType::HAIRCUT, "HAIRCUT"},
    {SoundType::DOORBELL, "DOORBELL"},
    {SoundType::NOTIFICATION, "NOTIFICATION"},
    {SoundType::EXPLOSION, "EXPLOSION"},
    {SoundType::BREAKING, "BREAKING"},
    {SoundType::ASMR, "ASMR"},
    {SoundType::CHRISMAST, "CHRISMAST"},
    {SoundType::ADS, "ADS"},
}};
}  // namespace

std::string SoundTypeName(SoundType type) {
  for (const auto& [value, name] : kNames)
    if (value == type) return std::string(name);
  // The number form does not convert back: value 16 reads as "16", but SoundTypeFromName("16")
  // gives none.
  return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<SoundType> SoundTypeFromName(std::string_view name) {
  for (const auto& [value, member] : kNames)
    if (member == name) return value;
  return std::nullopt;
}

std::string TextForm(SoundType type) { return SoundTypeName(type); }
