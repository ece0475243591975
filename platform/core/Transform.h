// Placement of a scene object: local position, rotation and scale, and for UI objects the
// rectangle's anchors, pivot, offsets, size and anchored position. Headless: plain state that layout
// code sets and tests read; the only thing worked out is a rectangle's size.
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
  // What the rectangle adds to the span of its anchors over the parent (its whole size when both
  // anchors are at one point), and where its pivot sits from the anchors' reference point.
  Vector2 sizeDelta{100, 100};
  Vector2 anchoredPosition{0, 0};

  // Anchors over the whole parent, centred pivot, no offsets.
  void StretchOverParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    offsetMin = {0, 0};
    offsetMax = {0, 0};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }

  // The rectangle's width and height: the parent rectangle's size times the anchors' span, plus
  // sizeDelta. The top rectangle of a UI tree (one with no rectangle above it) is its canvas, which
  // covers the screen.
  Vector2 RectSize() const;
};

}  // namespace platform
