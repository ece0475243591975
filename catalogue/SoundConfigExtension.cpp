/*
 * Chooses an animation template path by category, numbered per sound for some and shared by the
 * whole category for others.
 */
#include "catalogue/SoundConfigExtension.h"

std::string SoundConfigExtension::GetPrefabPath(const SoundConfig& soundConfig) {
  const std::string type = SoundTypeName(soundConfig.type);
  switch (soundConfig.type) {
    case SoundType::FARTING:
    case SoundType::AIRHORN:
    case SoundType::HORROR:
    case SoundType::ANIMAL:
    case SoundType::ASMR:
    case SoundType::CHRISMAST:
      // ANIMAL with number 3 gives "Anims/ANIMAL/ANIMAL 3".
      return "Anims/" + type + "/" + type + " " + std::to_string(soundConfig.id);
    case SoundType::TASER:
      return "Anims/TaserFX/Taser FX";
    case SoundType::GUN:
      return "Anims/GunFx/Gun FX";  // lower-case x: the folder is named so
    case SoundType::EXPLOSION:
      return "Anims/ExplosionFX/Explosion FX";
    default:
      // The number is ignored here: every MEME sound gives "Anims/MEME/MEME".
      return "Anims/" + type + "/" + type;
  }
}
