// Fits a raw image and its collider to the image's texture: the aspect-ratio fitter takes the
// texture's width over its height, and the box collider the rectangle's scaled size.
#pragma once

#include "platform/core/Scene.h"

namespace platform {
class BoxCollider;
class RectTransform;
}  // namespace platform

// Acts at the end of the frame of each enabling, when the frame's layout is done.
class SetAspectRatio : public platform::Component {
 protected:
  void OnEnabled() override;

 private:
  friend class SetAspectRatioProbe;  // the tests' way to the private steps
  void SetData();
  void ResizeCollider(platform::BoxCollider* boxCollider, platform::RectTransform* rectTransform);
};
