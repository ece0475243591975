/*
 * Shapes the layout from a raw image's texture: each enabling defers SetData to the end of the
 * frame, which sets the fitter's ratio and then has ResizeCollider match the collider to the
 * rectangle.
 */
#include "shell/SetAspectRatio.h"

#include <memory>
#include <string>

#include "platform/core/EndOfFrame.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Transform.h"
#include "platform/data/Texture.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/Image.h"

void SetAspectRatio::OnEnabled() {
  platform::Component::OnEnabled();
  platform::EndOfFrame::Await(*this, [this] { SetData(); });
}

void SetAspectRatio::SetData() {
  const auto* image = Object().GetComponent<platform::RawImage>();
  const auto texture =
      image != nullptr ? std::dynamic_pointer_cast<platform::Texture>(image->texture) : nullptr;
  // Without a raw image, or when its texture is unset or of another type, the fitter and the
  // collider both keep their values.
  if (!texture) return;
  if (auto* fitter = Object().GetComponent<platform::AspectRatioFitter>()) {
    // A texture of no width or height has no ratio; an infinite or undefined one would break the layout.
    if (texture->Width() > 0 && texture->Height() > 0) {
      // The casts come before the division: 1920 by 1080 gives about 1.78, where whole numbers
      // would give 1.
      fitter->aspectRatio = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    } else {
      platform::EngineLog::Warning("SetAspectRatio: the texture " + texture->Path() +
                                   " has no size; the ratio stays " + std::to_string(fitter->aspectRatio));
    }
  }
  ResizeCollider(Object().GetComponent<platform::BoxCollider>(),
                 Object().GetComponent<platform::RectTransform>());
}

void SetAspectRatio::ResizeCollider(platform::BoxCollider* boxCollider,
                                    platform::RectTransform* rectTransform) {
  if (boxCollider == nullptr || rectTransform == nullptr) return;
  const platform::Vector2 rect = rectTransform->RectSize();
  // A rectangle of 200 by 100 at scale 0.5 gives a collider of 100 by 50, with depth 1.
  boxCollider->size = {rect.x * rectTransform->localScale.x, rect.y * rectTransform->localScale.y, 1};
}
