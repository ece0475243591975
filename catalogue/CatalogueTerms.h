// The localisation terms formed from catalogue data: a category's name and a sound's name.
#pragma once

#include <string>

#include "catalogue/SoundType.h"

class CatalogueTerms {
 public:
  // "key_mode_{0}" with the category's member name.
  static std::string ModeName(SoundType type);
  // "key_sound_name_{0}_{1}" with the member name and the sound's number.
  static std::string SoundName(SoundType type, int id);
  // "key_gun_name_{0}_{1}", the older gun list's form of a sound's name.
  static std::string GunName(SoundType type, int id);
};
