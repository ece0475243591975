/*
 * Recycles loaders through a list held by the runtime: the deleter of NativeLoader puts them in,
 * and GetAdsNativeLoader takes out the latest one. Release runs on the way in and Restart on the
 * way out.
 */
#include "ads/NativeLoaderFactory.h"

#include <vector>

#include "ads/AndroidNativeAdsNative.h"
#include "platform/core/Runtime.h"

namespace Scipts::Services::AdsNative {
namespace {

// The loaders given back in this runtime; they go with it.
struct LoaderPool {
  std::vector<std::unique_ptr<AndroidNativeAdsNative>> free;
};

}  // namespace

void NativeLoaderRecycler::operator()(INativeAds* loader) const noexcept {
  if (loader == nullptr) return;
  auto* android = dynamic_cast<AndroidNativeAdsNative*>(loader);
  if (android == nullptr || !platform::Runtime::HasCurrent()) {
    delete loader;
    return;
  }
  android->Release();
  try {
    platform::Runtime::Current().Facility<LoaderPool>().free.emplace_back(android);
  } catch (...) {
    // Growing the list can throw before it owns the raw pointer, so the loader is still ours to
    // delete.
    delete android;
  }
}

NativeLoader NativeLoaderFactory::GetAdsNativeLoader() {
  auto& pool = platform::Runtime::Current().Facility<LoaderPool>().free;
  if (pool.empty()) return NativeLoader(new AndroidNativeAdsNative());
  std::unique_ptr<AndroidNativeAdsNative> loader = std::move(pool.back());
  pool.pop_back();
  loader->Restart();
  return NativeLoader(loader.release());
}

}  // namespace Scipts::Services::AdsNative
