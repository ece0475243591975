// One sound of the catalogue: its number within its category, its category, whether it is usable from
// the start, its pictures and its clip.
#pragma once

#include <memory>
#include <string>

#include "catalogue/SoundType.h"
#include "platform/data/Assets.h"
#include "platform/data/AudioClip.h"

class SoundConfig {
 public:
  int id = 0;
  SoundType type = SoundType::FARTING;
  std::string name;
  bool unlock = false;
  std::shared_ptr<platform::Sprite> gamePlay;
  std::shared_ptr<platform::Sprite> iconBtn;
  std::shared_ptr<platform::Sprite> imageBG;
  std::shared_ptr<platform::AudioClip> soundEffect;
};
