/*
 * Assembles a slot's object tree in code and stores pointers to its parts in the AdsNativeView on
 * the root. Contents, image slots, ad-choices logo and loading object start inactive, while the
 * placeholder stays active, so a new slot begins without an advertisement on view.
 */
#include "ads/NativeSlotPrefab.h"

#include "ads/FakeAdsView.h"
#include "platform/core/Transform.h"
#include "platform/data/Assets.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Effects.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace {

using platform::SceneObject;

SceneObject& Child(SceneObject& parent, const char* name) { return platform::CreateUiChild(parent, name); }

platform::Text& AddText(SceneObject& parent, const char* name) {
  return Child(parent, name).AddComponent<platform::Text>();
}

}  // namespace

AdsNativeView& BuildNativeSlot(SceneObject& parent, const std::string& name, float width, float height) {
  SceneObject& root = parent.GetScene().CreateObject(name, &parent);
  // The root comes from CreateObject and gets its RectTransform here; the children made through
  // Child are expected to have one already, as the unchecked GetComponent calls show.
  root.AddComponent<platform::RectTransform>().SetSizeDelta({width, height});
  auto& slot = root.AddComponent<AdsNativeView>();
  slot.mainCanvasGroup = &root.AddComponent<platform::CanvasGroup>();
  slot.bgImage = &root.AddComponent<platform::Image>();

  SceneObject& contents = Child(root, "adsNativeContents");
  contents.GetComponent<platform::RectTransform>()->StretchOverParent();
  slot.adsNativeContents = &contents;
  slot.contentCanvasGroup = &contents.AddComponent<platform::CanvasGroup>();
  slot.adsIcon = &Child(contents, "adsIcon").AddComponent<platform::RawImage>();
  SceneObject& frame = Child(contents, "imageFrame");
  // The images get the full width and 60% of the height: a slot of 300 by 250 has a frame of 300
  // by 150.
  frame.GetComponent<platform::RectTransform>()->SetSizeDelta({width, height * 0.6F});
  for (const char* imageName : {"image0", "image1"}) {
    SceneObject& image = Child(frame, imageName);
    image.GetComponent<platform::RectTransform>()->StretchOverParent();
    slot.imageTexture.push_back(&image.AddComponent<platform::RawImage>());
    image.SetActive(false);
  }
  // Index 1 is valid because the loop above has just added two images; only the second one gets a
  // collider.
  slot.imageTexture[1]->Object().AddComponent<platform::BoxCollider>();
  SceneObject& adChoices = Child(contents, "adsChoicesIcon");
  slot.adsChoicesIcon = &adChoices.AddComponent<platform::RawImage>();
  adChoices.SetActive(false);
  slot.adsHeadLine = &AddText(contents, "adsHeadLine");
  slot.bodyText = &AddText(contents, "bodyText");
  slot.advertiserText = &AddText(contents, "advertiserText");
  SceneObject& cta = Child(contents, "adsCtatGameObject");
  cta.AddComponent<platform::Button>();
  slot.adsCtatGameObject = &cta;
  slot.adsCtaText = &AddText(cta, "adsCtaText");
  contents.SetActive(false);

  SceneObject& placeholder = Child(root, "fakeAdsView");
  placeholder.GetComponent<platform::RectTransform>()->StretchOverParent();
  auto& fake = placeholder.AddComponent<FakeAdsView>();
  fake._image = &placeholder.AddComponent<platform::Image>();
  // The order matters: FakeAdsView shows entry 0 while isGameOne is true and entry 1 otherwise,
  // and ignores an index beyond the list.
  fake.listFakeAdsView = {platform::AssetStore::SpriteAt("Sprites/NativeAds/Placeholder1"),
                          platform::AssetStore::SpriteAt("Sprites/NativeAds/Placeholder2")};
  slot.fakeAdsView = &fake;

  SceneObject& loading = Child(root, "loadingGameObject");
  slot.loadingGameObject = &loading;
  loading.SetActive(false);
  return slot;
}
