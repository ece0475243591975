/*
 * Adds a square icon button to the top right corner of a parent, in a row that grows leftwards.
 */
#include "shell/CornerIcon.h"

#include <utility>

#include "platform/core/Transform.h"
#include "platform/data/Assets.h"
#include "platform/ui/Image.h"

platform::Button& AddCornerIcon(platform::SceneObject& parent, std::string name, int fromCorner,
                                const std::string& sprite) {
  platform::SceneObject& object = platform::CreateUiChild(parent, std::move(name));
  auto& rect = *object.GetComponent<platform::RectTransform>();
  // Anchors and pivot share the corner, so offsets run from the icon's own top right corner and
  // inward means negative.
  rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
  rect.SetSizeDelta({kCornerIconSide, kCornerIconSide});
  // Position 0 lies one margin from the edge; position 1 lies one side and two margins from it.
  const float right =
      kCornerIconMargin + static_cast<float>(fromCorner) * (kCornerIconSide + kCornerIconMargin);
  rect.SetAnchoredPosition({-right, -kCornerIconMargin});
  object.AddComponent<platform::Image>().sprite = platform::AssetStore::SpriteAt(sprite);
  return object.AddComponent<platform::Button>();
}
