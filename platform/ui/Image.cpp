/*
 * Remembers a native-size request and copies the sprite's pixel size to the rectangle when both
 * dimensions are positive.
 */
#include "platform/ui/Image.h"

#include "platform/core/Transform.h"

namespace platform {

void Image::SetNativeSize() {
  nativeSize_ = true;
  if (!sprite || sprite->Width() <= 0 || sprite->Height() <= 0) return;
  if (auto* rect = Object().GetComponent<RectTransform>())
    rect->SetSizeDelta({static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())});
}

}  // namespace platform
