// The resource path of the object template that animates a sound on the play scene.
#pragma once

#include <string>

#include "catalogue/SoundConfig.h"

class SoundConfigExtension {
 public:
  static std::string GetPrefabPath(const SoundConfig& soundConfig);
};
