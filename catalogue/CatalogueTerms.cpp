/*
 * Builds localisation keys from a category's member name and a number; SoundName for GUN and 3
 * gives "key_sound_name_GUN_3".
 */
#include "catalogue/CatalogueTerms.h"

#include <fmt/format.h>

std::string CatalogueTerms::ModeName(SoundType type) { return "key_mode_" + SoundTypeName(type); }

std::string CatalogueTerms::SoundName(SoundType type, int id) {
  return fmt::format("key_sound_name_{}_{}", SoundTypeName(type), id);
}

std::string CatalogueTerms::GunName(SoundType type, int id) {
  return fmt::format("key_gun_name_{}_{}", SoundTypeName(type), id);
}
