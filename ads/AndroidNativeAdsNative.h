// The native advertisement loader on the mobile-ads SDK: loads under the remote switch
// "show_native_ads", offers a loaded advertisement for "native_reload" seconds of local time, hands
// out its assets, registers the views that show it and reports its clicks and paid values to the
// Android side.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/INativeAds.h"
#include "ads/NativeAdsSettings.h"
#include "platform/core/LocalClock.h"
#include "platform/device/MobileAds.h"

namespace Scipts::Services::AdsNative {

// States: not initialised until the SDK reports it; then per load idle, loading, loaded until the
// expiry, then offered no more; the next request after the expiry stops offering it at once and
// loads again; the old advertisement is destroyed only when a new one arrives.
class AndroidNativeAdsNative : public INativeAds {
 public:
  // The settings every loader made from now on takes its unit identifier and fallback lifetime from.
  static NativeAdsSettings& Settings();

  AndroidNativeAdsNative();
  ~AndroidNativeAdsNative() override;
  AndroidNativeAdsNative(const AndroidNativeAdsNative&) = delete;
  AndroidNativeAdsNative& operator=(const AndroidNativeAdsNative&) = delete;

  void AddOnLoadedCallback(NativeAdsLoadedEvent onAdLoaded) override;
  void RemoveOnLoadedCallback(const NativeAdsLoadedEvent& onAdLoaded) override;
  void RequestAds() override;
  void OnDestroy() override;
  bool IsLoaded() override { return _isLoaded; }
  bool IsAdAvailable() override;
  TextureRef IconTexture() override;
  const std::vector<TextureRef>* ImagesTexture() override;
  TextureRef AdChoicesTexture() override;
  std::optional<std::string> HeadLineStr() override;
  std::optional<std::string> BodyTextStr() override;
  std::optional<std::string> CTA() override;
  std::optional<std::string> Advertiser() override;
  void RegisterIcon(platform::SceneObject* gameObject) override;
  void RegisterImagesTexture(const std::vector<platform::SceneObject*>& gameObjects) override;
  void RegisterAdChoicesIcon(platform::SceneObject* gameObject) override;
  void RegisterCTA(platform::SceneObject* gameObject) override;
  void RegisterHeadLine(platform::SceneObject* gameObject) override;

  // Lets go of everything: the callbacks into its views, the held advertisement, the unanswered
  // load and the pending initialisation. Nothing of it reaches anyone afterwards.
  void Release();
  // As newly made, after a Release: a loader handed out again by the factory.
  void Restart();

  const std::string& NativeADUnitID() const { return unitId_; }
  bool IsInitialised() const { return _isInit; }
  bool IsLoading() const { return _isLoading; }

 private:
  void Initialise();
  void OnAdLoaded(std::shared_ptr<platform::NativeAd> ad);
  void OnAdFailed();
  void OnAdClicked();
  void OnAdImpression();
  void OnPaid(std::int64_t value);
  void DropAd();

  std::vector<NativeAdsLoadedEvent> _adLoadedEvent;
  std::string unitId_;
  int fallbackLifetime_ = 0;
  std::shared_ptr<platform::NativeAd> _nativeAd;
  bool _isLoaded = false;
  bool _isLoading = false;
  bool _isInit = false;
  platform::DateTime _expireTime;
  int nativeReload = 0;
  std::unique_ptr<platform::NativeAdLoader> _adLoader;
  bool adLoaderBuilt_ = false;  // a kept SDK loader counts as absent until a request builds it again
  platform::NativeAdNetwork* network_ = nullptr;
  std::weak_ptr<const char> networkAlive_;
  std::uint64_t initTicket_ = 0;
  std::uint32_t life_ = 0;  // bumped at every release, so an earlier completion finds nothing
};

}  // namespace Scipts::Services::AdsNative
