/*
 * Scales an object to suit the screen's shape, one frame after the component is enabled. The
 * screen ratio becomes a direction and a weight, which move the scale from its 16:9 value towards
 * either the longer-screen or the unfolded one.
 */
#include "shell/ScaleBaseOnScreenRatio.h"

#include <algorithm>

#include "foundation/GameSingleton.h"
#include "foundation/Ultis.h"
#include "platform/core/Transform.h"

ScaleBaseOnScreenRatio::Blend ScaleBaseOnScreenRatio::BlendFor(float ratio) {
  // The long side over the short side.
  const float a = ratio >= 1.0f ? ratio : 1.0f / ratio;
  // Orientation has dropped out by now: ratios 0.5 and 2 both give 2. The weight is 0 at
  // Ratio_16_9 and grows in either direction.
  Blend blend{};
  if (a >= Ratio_16_9) {
    blend.rawT = (a - Ratio_16_9) / (Ratio_23_9 - Ratio_16_9);
    blend.towardsLong = true;
  } else {
    blend.rawT = (Ratio_16_9 - a) / (Ratio_16_9 - Unfolded);
    blend.towardsLong = false;
  }
  // Past either end the scale stays at that end's value; rawT keeps the unclamped weight.
  blend.t = std::clamp(blend.rawT, 0.0f, 1.0f);
  return blend;
}

platform::Vector3 ScaleBaseOnScreenRatio::ScaleFor(float ratio, const platform::Vector3& at169,
                                                   const platform::Vector3& at239,
                                                   const platform::Vector3& atUnfold) {
  const Blend blend = BlendFor(ratio);
  const platform::Vector3& target = blend.towardsLong ? at239 : atUnfold;
  const float t = blend.t;
  return {at169.x + (target.x - at169.x) * t, at169.y + (target.y - at169.y) * t,
          at169.z + (target.z - at169.z) * t};
}

void ScaleBaseOnScreenRatio::OnEnabled() {
  platform::Component::OnEnabled();
  // A component destroyed during the one-frame wait reads as none, and the callback then does
  // nothing.
  const platform::Ref<ScaleBaseOnScreenRatio> self(this);
  Ultis::WaitNextFrameThenInvoke([self] {
    if (ScaleBaseOnScreenRatio* live = self.Get()) live->Active239();
  });
}

void ScaleBaseOnScreenRatio::Active239() {
  auto* transform = Object().GetComponent<platform::Transform>();
  if (transform == nullptr) return;
  // Assigned, not multiplied, so enabling the component again does not compound the scale.
  transform->localScale =
      ScaleFor(GameSingleton::Instance().ScreenRatio(), scaleAt169, scaleAt239, scaleAtUnfold);
}

void ScaleBaseOnScreenRatio::OnValidate() {
  // A zero base scale would shrink the object to nothing at 16:9, so it is replaced by 1 on each
  // axis.
  if (platform::ApproxEqual(scaleAt169, platform::Vector3{0, 0, 0})) scaleAt169 = {1, 1, 1};
}
