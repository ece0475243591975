// Placement of a scene object: local position, rotation and scale, and for UI objects the
// rectangle's anchors, pivot and offsets, with the size they give. Headless: plain state that layout
// code sets and tests read.
#pragma once

#include <string>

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

  // The offsets seen as the engine also shows them: the size delta is offsetMax - offsetMin, and the
  // anchored position is where the pivot sits from the anchors, offsetMin + sizeDelta * pivot.
  // Setting one keeps the other.
  Vector2 SizeDelta() const { return {offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y}; }
  void SetSizeDelta(Vector2 size);
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);

  // Width and height of the rectangle: its parent's rectangle over the anchors' span, plus the size
  // delta. A rectangle with no rectangle above it (a canvas at the root) spans the screen.
  Vector2 RectSize() const;
};

// A new UI object under `parent`: a child with a rectangle of the default anchors and no size.
SceneObject& CreateUiChild(SceneObject& parent, std::string name);

}  // namespace platform
