// Where native advertisement slots get their loaders: a new SDK loader for every request.
#pragma once

#include <memory>

#include "ads/INativeAds.h"

namespace Scipts::Services::AdsNative {

// Gives a loader back to the factory when its owner lets go of it.
struct NativeLoaderRecycler {
  void operator()(INativeAds* loader) const noexcept;
};
using NativeLoader = std::unique_ptr<INativeAds, NativeLoaderRecycler>;

class NativeLoaderFactory {
 public:
  // A loader in the state of a newly made AndroidNativeAdsNative. A loader that was given back is
  // released first (nothing of its earlier life reaches anyone) and handed out again, so slots that
  // take a loader at every fill of a list tile do not reach the heap once the runtime holds enough.
  static NativeLoader GetAdsNativeLoader();
};

}  // namespace Scipts::Services::AdsNative
