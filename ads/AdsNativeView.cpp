#include "ads/AdsNativeView.h"

#include <optional>
#include <string>
#include <string_view>

#include "ads/FakeAdsView.h"
#include "foundation/TimingHelper.h"
#include "platform/core/EditorReferences.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Transform.h"
#include "platform/ui/Effects.h"

namespace Scipts::Services::AdsNative::Views {
namespace {

void BlockTouches(platform::CanvasGroup* group, bool block) {
  if (group != nullptr) group->blocksRaycasts = block;
}

// A text the advertisement lacks is emptied, so that no earlier advertisement's text stays beside it.
// True when the advertisement has the text.
bool ShowText(platform::Text* widget, const std::optional<std::string>& text) {
  if (widget == nullptr) return false;
  widget->SetText(text ? std::string_view(*text) : std::string_view());
  return text.has_value();
}

// An image the advertisement lacks is hidden, for the same reason. True when it has the image.
bool ShowImage(platform::RawImage* image, TextureRef texture) {
  if (image == nullptr) return false;
  const bool has = texture != nullptr;
  if (has) image->texture = std::move(texture);
  image->Object().SetActive(has);
  return has;
}

}  // namespace

void AdsNativeView::Init() {
  // The previous loader goes with its callbacks into this slot: its later loads reach nobody.
  _nativeAdsLoader = NativeLoaderFactory::GetAdsNativeLoader();
  _activeCount = 0;
}

void AdsNativeView::SetActive(bool isActive) {
  _isActive = isActive;
  if (!isActive) {
    platform::SetActiveIfPresent(loadingGameObject, false);
    platform::SetActiveIfPresent(adsNativeContents, false);
    if (fakeAdsView != nullptr) fakeAdsView->Object().SetActive(false);
  }
  platform::EngineLog::Info(isActive ? "[Native View] SetActive called: True"
                                     : "[Native View] SetActive called: False");
  if (isActive) {
    if (_nativeAdsLoader) _nativeAdsLoader->AddOnLoadedCallback(LoadedCallback());
    // A routine cannot run on an object that is not active: a slot filled in a hidden list asks
    // again only once its list shows and fills it again.
    if (!refreshLoop_.IsRunning() && Object().ActiveInHierarchy())
      refreshLoop_ = platform::OwnedTask::Start(RefreshLoop());
    _activeCount += 1;
    return;
  }
  refreshLoop_.Reset();
  if (_activeCount > 0) {
    if (_nativeAdsLoader) _nativeAdsLoader->RemoveOnLoadedCallback(LoadedCallback());
    _activeCount -= 1;
  }
}

platform::Task AdsNativeView::RefreshLoop() {
  // The first request is made at once; the flag is tested only after each wait.
  do {
    if (_nativeAdsLoader) {
      _nativeAdsLoader->RequestAds();
      // An advertisement the loader offers no more (it has expired) is taken down for the
      // placeholder until the next one loads.
      if (adsNativeContents != nullptr && adsNativeContents->ActiveSelf() &&
          !_nativeAdsLoader->IsAdAvailable())
        TryToShowAds();
    }
    co_await platform::Delay{1.0};
  } while (_isActive);
}

void AdsNativeView::Stop() {
  _isActive = false;
  refreshLoop_.Reset();
  if (_nativeAdsLoader)
    for (; _activeCount > 0; --_activeCount) _nativeAdsLoader->RemoveOnLoadedCallback(LoadedCallback());
  _activeCount = 0;
}

void AdsNativeView::OnDisabled() {
  platform::Component::OnDisabled();
  Stop();
}

void AdsNativeView::OnDestroyed() {
  platform::Component::OnDestroyed();
  Stop();
  _nativeAdsLoader.reset();
}

bool AdsNativeView::TryToShowAds() {
  if (_nativeAdsLoader && _nativeAdsLoader->IsAdAvailable()) {
    RefreshAdContents();
    return true;
  }
  platform::SetActiveIfPresent(adsNativeContents, false);
  if (fakeAdsView != nullptr) {
    fakeAdsView->SetUp();
    fakeAdsView->Object().SetActive(true);
  }
  BlockTouches(contentCanvasGroup, true);
  BlockTouches(mainCanvasGroup, true);
  platform::SetActiveIfPresent(loadingGameObject, true);
  if (_nativeAdsLoader) _nativeAdsLoader->RequestAds();
  return false;
}

void AdsNativeView::EnableRaycast() {
  BlockTouches(contentCanvasGroup, true);
  BlockTouches(mainCanvasGroup, true);
}

void AdsNativeView::OnAdLoaded() {
  _isRegister = false;
  if (_isActive) TryToShowAds();
}

void AdsNativeView::RefreshAdContents() {
  platform::EngineLog::Info("[Native View] RefreshAdContents");
  if (!_isActive) return;
  BlockTouches(contentCanvasGroup, false);
  BlockTouches(mainCanvasGroup, false);
  platform::SetActiveIfPresent(loadingGameObject, false);
  platform::SetActiveIfPresent(adsNativeContents, true);
  if (fakeAdsView != nullptr) fakeAdsView->Object().SetActive(false);

  INativeAds& loader = *_nativeAdsLoader;
  ShowImage(adsIcon, loader.IconTexture());
  ShowImages(loader.ImagesTexture());
  if (_isRegister) return;
  RegisterViews();
  _isRegister = true;
}

void AdsNativeView::ShowImages(const std::vector<TextureRef>* images) {
  // Slot 0 and slot 1 both show the first image; with none they stay hidden.
  const bool hasImage = images != nullptr && !images->empty() && images->front() != nullptr;
  for (std::size_t slot = 0; slot < imageTexture.size() && slot < 2; ++slot) {
    platform::RawImage* image = imageTexture[slot];
    if (image == nullptr) continue;
    if (hasImage) image->texture = images->front();
    image->Object().SetActive(hasImage);
  }
}

void AdsNativeView::RegisterViews() {
  platform::EngineLog::Info("[Native View] Register View");
  INativeAds& loader = *_nativeAdsLoader;
  if (ShowImage(adsChoicesIcon, loader.AdChoicesTexture()))
    loader.RegisterAdChoicesIcon(&adsChoicesIcon->Object());
  if (ShowText(adsHeadLine, loader.HeadLineStr())) loader.RegisterHeadLine(&adsHeadLine->Object());
  const bool hasCallToAction = ShowText(adsCtaText, loader.CTA());
  if (hasCallToAction) loader.RegisterCTA(&adsCtaText->Object());
  ShowText(advertiserText, loader.Advertiser());
  if (adsIcon != nullptr) loader.RegisterIcon(&adsIcon->Object());
  platform::RawImage* secondSlot = imageTexture.size() >= 2 ? imageTexture[1] : nullptr;
  if (secondSlot != nullptr) loader.RegisterImagesTexture({&secondSlot->Object()});
  // Without a call to action the button would be a blank one that still leads to the advertiser.
  if (adsCtatGameObject != nullptr) {
    adsCtatGameObject->SetActive(hasCallToAction);
    if (hasCallToAction) loader.RegisterCTA(adsCtatGameObject);
  }
  ShowText(bodyText, loader.BodyTextStr());

  // The network takes touches on the image through its collider, sized to the image's parent as
  // laid out now, one frame later.
  if (secondSlot == nullptr) return;
  auto* collider = secondSlot->Object().GetComponent<platform::BoxCollider>();
  platform::SceneObject* parent = secondSlot->Object().Parent();
  auto* parentRect = parent != nullptr ? parent->GetComponent<platform::RectTransform>() : nullptr;
  if (collider == nullptr || parentRect == nullptr) return;
  const platform::Vector2 size = parentRect->RectSize();
  const platform::Ref<platform::BoxCollider> target(collider);
  Scipts::Common::TimingHelper::WaitNextFrameThenInvoke([target, size] {
    if (platform::BoxCollider* live = target.Get()) live->size = {size.x, size.y, 0};
  });
}

}  // namespace Scipts::Services::AdsNative::Views
