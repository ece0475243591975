/*
 * Passes the colour to the bolt's glow tint.
 */
#include "play/LightingBoltColorController.h"

void LightingBoltColorController::SetColor(platform::Color color) {
  if (_lightningBoltScript != nullptr) _lightningBoltScript->glowTint = color;
}
