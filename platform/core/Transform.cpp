#include "platform/core/Transform.h"

#include "platform/core/Runtime.h"

namespace platform {

Vector2 RectTransform::RectSize() const {
  const SceneObject* parent = Object().Parent();
  const RectTransform* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
  if (parentRect == nullptr) {
    // The top rectangle of a UI tree is its canvas, which covers the screen.
    if (!Runtime::HasCurrent()) return sizeDelta;
    const Runtime& runtime = Runtime::Current();
    return {static_cast<float>(runtime.ScreenWidth()), static_cast<float>(runtime.ScreenHeight())};
  }
  const Vector2 parentSize = parentRect->RectSize();
  return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
          parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

}  // namespace platform
