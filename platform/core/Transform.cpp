/*
 * Derives a UI rectangle's size and pivot position from its two stored offsets, and writes changes
 * to either back into both offsets. Full sizes are worked out on demand by walking up the parents,
 * so nothing cached can go stale.
 */
#include "platform/core/Transform.h"

#include <utility>

#include "platform/core/Runtime.h"

namespace platform {

void RectTransform::SetSizeDelta(Vector2 size) {
  // Read before the offsets change, since it depends on them. With pivot 0.5, offsets -10 and 10
  // and a new size of 40, the position stays 0 and the offsets become -20 and 20.
  const Vector2 at = AnchoredPosition();
  offsetMin = {at.x - size.x * pivot.x, at.y - size.y * pivot.y};
  offsetMax = {at.x + size.x * (1 - pivot.x), at.y + size.y * (1 - pivot.y)};
}

Vector2 RectTransform::AnchoredPosition() const {
  const Vector2 size = SizeDelta();
  return {offsetMin.x + size.x * pivot.x, offsetMin.y + size.y * pivot.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  const Vector2 at = AnchoredPosition();
  const Vector2 move{position.x - at.x, position.y - at.y};
  offsetMin = {offsetMin.x + move.x, offsetMin.y + move.y};
  offsetMax = {offsetMax.x + move.x, offsetMax.y + move.y};
}

Vector2 RectTransform::RectSize() const {
  Vector2 outer;
  const SceneObject* parent = Object().Parent();
  // Only the direct parent is asked: one without a rectangle ends the walk at the screen size,
  // even if an object further up has one.
  if (const RectTransform* above = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr) {
    outer = above->RectSize();
  } else {
    const Runtime& runtime = Runtime::Current();
    outer = {static_cast<float>(runtime.ScreenWidth()), static_cast<float>(runtime.ScreenHeight())};
  }
  const Vector2 size = SizeDelta();
  return {outer.x * (anchorMax.x - anchorMin.x) + size.x, outer.y * (anchorMax.y - anchorMin.y) + size.y};
}

SceneObject& CreateUiChild(SceneObject& parent, std::string name) {
  SceneObject& child = parent.GetScene().CreateObject(std::move(name), &parent);
  child.AddComponent<RectTransform>();
  return child;
}

}  // namespace platform
