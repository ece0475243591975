// Tints a muzzle flash: the start colour of each of its particle systems.
#pragma once

#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Effects.h"
#include "play/IColorController.h"

namespace Scipts::Guns {

class MuzzleColorController : public platform::Component, public IColorController {
 public:
  // Editor data.
  std::vector<platform::ParticleSystem*> _particleSystems;

  // In array order, each system's start colour becomes the colour.
  void SetColor(platform::Color color) override;
};

}  // namespace Scipts::Guns
