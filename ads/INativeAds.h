// The contract of a native advertisement loader, and the callback it runs when an advertisement has
// loaded.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/data/Texture.h"

namespace Scipts::Services::AdsNative {

// A callback without arguments. A loader keeps a multicast list of them: the same callback added twice
// runs twice, and a removal takes out one occurrence. Two are the same callback when they have the
// same owner.
struct NativeAdsLoadedEvent {
  const void* owner = nullptr;
  std::function<void()> call;
};

using TextureRef = std::shared_ptr<platform::Texture>;

// The operations in slot order.
class INativeAds {
 public:
  virtual ~INativeAds() = default;

  virtual void AddOnLoadedCallback(NativeAdsLoadedEvent onAdLoaded) = 0;
  virtual void RemoveOnLoadedCallback(const NativeAdsLoadedEvent& onAdLoaded) = 0;
  virtual void RequestAds() = 0;
  virtual void OnDestroy() = 0;
  virtual bool IsLoaded() = 0;
  virtual bool IsAdAvailable() = 0;
  // Each answers nothing (null) while no advertisement may be read.
  virtual TextureRef IconTexture() = 0;
  virtual const std::vector<TextureRef>* ImagesTexture() = 0;
  virtual TextureRef AdChoicesTexture() = 0;
  virtual std::optional<std::string> HeadLineStr() = 0;
  virtual std::optional<std::string> BodyTextStr() = 0;
  virtual std::optional<std::string> CTA() = 0;
  virtual std::optional<std::string> Advertiser() = 0;
  virtual void RegisterIcon(platform::SceneObject* gameObject) = 0;
  virtual void RegisterImagesTexture(const std::vector<platform::SceneObject*>& gameObjects) = 0;
  virtual void RegisterAdChoicesIcon(platform::SceneObject* gameObject) = 0;
  virtual void RegisterCTA(platform::SceneObject* gameObject) = 0;
  virtual void RegisterHeadLine(platform::SceneObject* gameObject) = 0;
};

}  // namespace Scipts::Services::AdsNative
