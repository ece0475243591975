// The desktop stub of a native advertisement loader: it loads nothing and answers fixed test texts.
// Nothing constructs it in this build.
#pragma once

#include "ads/INativeAds.h"

namespace Scipts::Services::AdsNative {

// Fulfils the loader contract without any state: callbacks are dropped and never run, requests and
// registrations do nothing, and textures are null. The texts are answered even though
// IsAdAvailable is false, so a caller that checks availability first does not show them.
class EditorNativeAdsNative : public INativeAds {
 public:
  void AddOnLoadedCallback(NativeAdsLoadedEvent) override {}
  void RemoveOnLoadedCallback(const NativeAdsLoadedEvent&) override {}
  void RequestAds() override {}
  void OnDestroy() override {}
  bool IsLoaded() override { return false; }
  bool IsAdAvailable() override { return false; }
  TextureRef IconTexture() override { return nullptr; }
  // A null pointer rather than an empty list, so callers must test it before iterating.
  const std::vector<TextureRef>* ImagesTexture() override { return nullptr; }
  TextureRef AdChoicesTexture() override { return nullptr; }
  std::optional<std::string> HeadLineStr() override { return "Test HEAD LINE Ads"; }
  std::optional<std::string> BodyTextStr() override { return "BodyTextStr"; }
  std::optional<std::string> CTA() override { return "Test CTA"; }
  std::optional<std::string> Advertiser() override { return "AdvertiserTextStr"; }
  void RegisterIcon(platform::SceneObject*) override {}
  void RegisterImagesTexture(const std::vector<platform::SceneObject*>&) override {}
  void RegisterAdChoicesIcon(platform::SceneObject*) override {}
  void RegisterCTA(platform::SceneObject*) override {}
  void RegisterHeadLine(platform::SceneObject*) override {}
};

}  // namespace Scipts::Services::AdsNative
