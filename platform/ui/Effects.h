// Effect and physics components as data: a particle system's start colour, a lightning bolt's glow
// tint and a box collider's size. Headless, nothing is drawn or collides; the values are what a
// test reads.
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

// A box collider, sized by code (an advertisement's image takes its touches through one).
class BoxCollider : public Component {
 public:
  Vector3 size{1, 1, 1};
  Vector3 center{0, 0, 0};
};

}  // namespace platform
