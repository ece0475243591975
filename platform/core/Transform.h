// Placement of a scene object: local position, rotation and scale, and for UI objects the
// rectangle's anchors, pivot and offsets. Headless: plain state that layout code sets and tests read.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace platform {

class Transform : public Component {
 public:
  Vector3 localPosition{0, 0, 0};
  Vector3 localEulerAngles{0, 0, 0};  // identity rotation is all zeros
  Vector3 localScale{1, 1, 1};

  void ResetRotation() { localEulerAngles = {0, 0, 0}; }
};

class RectTransform : public Transform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 offsetMin{0, 0};
  Vector2 offsetMax{0, 0};

  // Anchors over the whole parent, centred pivot, no offsets.
  void StretchOverParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    offsetMin = {0, 0};
    offsetMax = {0, 0};
  }
};

}  // namespace platform
