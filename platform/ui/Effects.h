// Effect components as data: a particle system's start colour and a lightning bolt's glow tint.
// Headless, nothing is drawn; the colours are what a test reads.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace platform {

class ParticleSystem : public Component {
 public:
  struct MainModule {
    Color startColor{1, 1, 1, 1};  // a constant colour
  };
  MainModule main;
};

class LightningBolt : public Component {
 public:
  Color glowTint{1, 1, 1, 1};
};

}  // namespace platform
