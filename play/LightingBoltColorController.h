// Tints a lightning effect: the glow of its bolt.
#pragma once

#include "platform/core/Scene.h"
#include "platform/ui/Effects.h"
#include "play/IColorController.h"

class LightingBoltColorController : public platform::Component, public IColorController {
 public:
  // Editor data.
  platform::LightningBolt* _lightningBoltScript = nullptr;

  // Nothing without the bolt.
  void SetColor(platform::Color color) override;
};
