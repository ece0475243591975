/*
 * Pulses its object's scale up to 1.1 and back while enabled.
 */
#include "selection/SelectModeButton.h"

#include "platform/core/Tween.h"

void SelectModeButton::OnEnabled() {
  platform::Component::OnEnabled();
  if (auto* transform = Object().GetComponent<platform::Transform>())
    platform::Tweens::ScaleTo(*transform, {1.1F, 1.1F, 1}, 3.0F)
        .SetLoops(-1, platform::LoopMode::Yoyo)
        .SetDelay(1.1F);
}

void SelectModeButton::OnDisabled() {
  platform::Component::OnDisabled();
  // The tween loops without end, so it has to be killed here or it would go on after disabling.
  if (auto* transform = Object().GetComponent<platform::Transform>())
    platform::Tweens::KillTarget(*transform);
}
