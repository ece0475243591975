/*
 * Registers three kinds of prefab for the partner offer with the asset store: the container, the
 * numbered buttons and the web-view screen. Each has a builder that receives an empty root object
 * and adds its components and children. AdFlyView later spawns a button under the container's
 * content child, and AdFlyButton spawns the web-view screen. RegisterAdFlyAssets has to run before
 * any of them asks the pool for these paths.
 */
#include "ads/AdFlyAssets.h"

#include <string>

#include "ads/AdFlyButton.h"
#include "ads/AdFlyView.h"
#include "ads/WebView.h"
#include "foundation/GameConstants.h"
#include "platform/core/Transform.h"
#include "platform/data/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"
#include "shell/ScaleBaseOnScreenRatio.h"

namespace {

using platform::SceneObject;

// Must agree with the draw in AdFlyView::Show, which asks for designs by the same numbers.
constexpr int kDesignCount = 9;

// Creates the child in the parent's own scene and returns its transform, from which callers reach
// the new object through Object().
platform::RectTransform& Child(SceneObject& parent, const char* name) {
  return parent.GetScene().CreateObject(name, &parent).AddComponent<platform::RectTransform>();
}

void BuildContainer(SceneObject& root) {
  root.SetName("AdflyView");
  root.AddComponent<platform::RectTransform>().SetSizeDelta({392, 107});
  // Smaller on long screens, where it would crowd the controls around it.
  auto& scale = root.AddComponent<ScaleBaseOnScreenRatio>();
  // At this scale the 392 by 107 box covers about 333 by 91.
  scale.scaleAt239 = {0.85f, 0.85f, 1};
  root.AddComponent<AdFlyView>().contentContainer = &Child(root, "Content");
}

platform::Prefab ButtonDesign(int design) {
  // The number is captured by value because the builder outlives the loop that made it.
  return [design](SceneObject& root) {
    // One name serves the object and its sprite, so design 3 loads "Sprites/AdFly/AdflyButton_3".
    const std::string name = "AdflyButton_" + std::to_string(design);
    root.SetName(name);
    auto& rect = root.AddComponent<platform::RectTransform>();
    // With the pivot at the top centre, the offset set in AdFlyView::Show is measured to the
    // button's top edge.
    rect.pivot = {0.5f, 1};
    rect.SetSizeDelta({382, 96});
    root.AddComponent<platform::Image>().sprite = std::make_shared<platform::Sprite>("Sprites/AdFly/" + name);
    root.AddComponent<platform::Button>();
    root.AddComponent<AdFlyButton>();
  };
}

void BuildWebViewScreen(SceneObject& root) {
  root.SetName("WebView");
  root.AddComponent<platform::RectTransform>();
  auto& screen = root.AddComponent<WebView>();
  // The top bar above the page, with the screen's close control.
  auto& bar = Child(root, "TopBar");
  // Both anchors lie on the top edge, so a width delta of 0 means the full parent width, and 120
  // is the bar's height.
  bar.anchorMin = {0, 1};
  bar.anchorMax = {1, 1};
  bar.pivot = {0.5f, 1};
  bar.SetSizeDelta({0, 120});
  auto& close = Child(bar.Object(), "Close").Object().AddComponent<platform::Button>();
  // The listener holds a reference it can test, not a bare pointer, so a press after the screen is
  // gone does nothing.
  const platform::Ref<WebView> self(screen);
  close.onPointerUp.AddListener([self] {
    if (WebView* live = self.Get()) live->Close();
  });
}

}  // namespace

void RegisterAdFlyAssets() {
  platform::AssetStore::RegisterPrefab(GameConstants::AdFlyViewPrefab, BuildContainer);
  for (int design = 1; design <= kDesignCount; ++design)
    platform::AssetStore::RegisterPrefab(GameConstants::AdFlyPrefabBase + std::to_string(design),
                                         ButtonDesign(design));
  platform::AssetStore::RegisterPrefab(GameConstants::WEBVIEW_PREFAB, BuildWebViewScreen);
}
