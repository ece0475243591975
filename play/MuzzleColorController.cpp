/*
 * Gives one colour to all listed particle systems, skipping empty entries.
 */
#include "play/MuzzleColorController.h"

namespace Scipts::Guns {

void MuzzleColorController::SetColor(platform::Color color) {
  for (platform::ParticleSystem* system : _particleSystems)
    if (system != nullptr) system->main.startColor = color;
}

}  // namespace Scipts::Guns
