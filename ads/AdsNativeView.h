// One native advertisement slot: takes a loader, shows its placeholder and a loading object until an
// advertisement is available, then fills, registers and shows the advertisement, and while active asks
// for one every second.
#pragma once

#include <vector>

#include "ads/AdsNativeViewFwd.h"
#include "ads/NativeLoaderFactory.h"
#include "platform/core/Scene.h"
#include "platform/core/Tasks.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Scipts::Services::AdsNative::Views {

class FakeAdsView;

// Rules beyond the steps of each operation:
// - One refresh loop at most: SetActive(true) starts it unless it runs or the slot's object is not
//   active in the hierarchy (a routine does not run on an inactive object); SetActive(false), the slot's
//   disabling (its object or one above it going inactive) and its destruction end it. A disabled
//   slot is inactive: it asks for nothing until SetActive(true) again.
// - Init lets go of the previous loader with the callbacks into this slot, so no earlier loader and
//   no loader of a destroyed slot reaches a slot.
// - The image slots show the advertisement's first image when it has one and stay hidden when it
//   has none; a view asset with a single image slot has no second one to register or size.
// - Each advertisement shown replaces the whole of the one before: a text it lacks is emptied and an
//   image it lacks (icon, ad-choices logo) hidden.
// - The refresh loop takes down an advertisement its loader offers no more (an expired one): the
//   placeholder and the loading object show until the next one loads.
class AdsNativeView : public platform::Component {
 public:
  // Editor data.
  platform::SceneObject* adsNativeContents = nullptr;
  FakeAdsView* fakeAdsView = nullptr;
  platform::RawImage* adsIcon = nullptr;
  std::vector<platform::RawImage*> imageTexture;
  platform::RawImage* adsChoicesIcon = nullptr;
  platform::Text* adsHeadLine = nullptr;
  platform::Text* bodyText = nullptr;
  platform::Text* adsCtaText = nullptr;
  platform::Text* advertiserText = nullptr;
  platform::SceneObject* adsCtatGameObject = nullptr;
  platform::Image* bgImage = nullptr;
  bool _isViewCommon = false;
  platform::CanvasGroup* contentCanvasGroup = nullptr;
  platform::CanvasGroup* mainCanvasGroup = nullptr;
  platform::SceneObject* loadingGameObject = nullptr;

  // Virtual so that the root's stack can be tested with a slot that only records its calls.
  virtual void Init();
  virtual void SetActive(bool isActive);
  virtual bool TryToShowAds();
  void EnableRaycast();

  // Run state, for the screens and tests.
  bool IsActive() const { return _isActive; }
  bool IsRegistered() const { return _isRegister; }
  bool IsRefreshing() const { return refreshLoop_.IsRunning(); }
  INativeAds* Loader() const { return _nativeAdsLoader.get(); }

 protected:
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void RefreshAdContents();
  void ShowImages(const std::vector<TextureRef>* images);
  void RegisterViews();
  void OnAdLoaded();
  void Stop();
  platform::Task RefreshLoop();
  NativeAdsLoadedEvent LoadedCallback() {
    return {this, [this] { OnAdLoaded(); }};
  }

  NativeLoader _nativeAdsLoader;
  bool _isActive = false;
  bool _isRegister = false;
  int _activeCount = 0;
  platform::OwnedTask refreshLoop_;
};

}  // namespace Scipts::Services::AdsNative::Views
