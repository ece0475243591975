/*
 * Loads native advertisements one at a time, keeps the current one until it expires or is
 * replaced, and hands its texts and images to the slots. Restart begins a life and starts the
 * network; RequestAds does nothing until that start completes. A loaded advertisement gets an
 * expiry time, then the registered callbacks are told. Release ends the life by raising a counter,
 * which lets late completions and running callback loops notice that they are out of date.
 */
#include "ads/AndroidNativeAdsNative.h"

#include <algorithm>
#include <string>

#include "foundation/GameSingleton.h"
#include "foundation/LogHelper.h"
#include "platform/core/EngineLog.h"

namespace Scipts::Services::AdsNative {
namespace {

TavroSdk::ITavroBridge& Bridge() { return GameSingleton::Instance().NativeBridge(); }

// Written straight to the engine's log; the coloured line is built once.
const std::string& RequestLine() {
  static const std::string line = ostrel::DisableLogging::LogHelper::AddColorTag(
      "[AndroidAdsNative] RequestNativeAd",
      ostrel::DisableLogging::LogHelper::ColorToHex(platform::ToColor32(platform::Color{0, 1, 0, 1})));
  return line;
}

// Logs only when the registration was refused; a successful one passes in silence.
void RegistrationFailed(bool registered, std::string_view line) {
  if (!registered) platform::EngineLog::Info(line);
}

}  // namespace

// One set of settings is shared by all loaders. Restart copies the values, so a change reaches an
// existing loader only at its next Restart.
NativeAdsSettings& AndroidNativeAdsNative::Settings() {
  static NativeAdsSettings settings;
  return settings;
}

AndroidNativeAdsNative::AndroidNativeAdsNative() { Restart(); }

AndroidNativeAdsNative::~AndroidNativeAdsNative() { Release(); }

// Brings every field back to its starting value. It only lets go of the advertisement pointer,
// without unsubscribing or destroying, so a used loader must go through Release first.
void AndroidNativeAdsNative::Restart() {
  unitId_ = Settings().adUnitId;
  fallbackLifetime_ = Settings().fallbackLifetimeSeconds;
  _nativeAd = nullptr;
  _isLoaded = false;
  _isLoading = false;
  _isInit = false;
  nativeReload = 0;
  _expireTime = platform::LocalClock::Now();
  Initialise();
}

void AndroidNativeAdsNative::Initialise() {
  network_ = &platform::NativeAdNetwork::Current();
  // The token tells later whether the network still exists; network_ is a bare pointer and must
  // not be followed once the token has expired.
  networkAlive_ = network_->LifeToken();
  // The completion remembers the life it was started in. If Release raises the counter from 3 to
  // 4, an answer carrying 3 no longer marks the loader as ready.
  const std::uint32_t life = life_;
  initTicket_ = platform::MobileAds::Initialize([this, life] {
    if (life == life_) _isInit = true;
  });
}

void AndroidNativeAdsNative::Release() {
  ++life_;
  // Callbacks are cleared before the rest is torn down, so no slot is called during the release.
  _adLoadedEvent.clear();
  DropAd();
  _isLoaded = false;
  _isLoading = false;
  platform::NativeAdNetwork* network = networkAlive_.expired() ? nullptr : network_;
  if (network != nullptr) {
    network->DropCompletion(initTicket_);
    // Pending requests are dropped but the loader object is kept, ready for reuse if the next life
    // has the same unit.
    if (_adLoader) network->DropRequests(*_adLoader);
  } else {
    _adLoader.reset();  // its network has gone with its runtime
  }
  // Makes the next RequestAds attach the handlers again, even to a kept loader.
  adLoaderBuilt_ = false;
  initTicket_ = 0;
}

// Unsubscribes from paid events before destroying, and calls Destroy only while the network lives.
// Calling it with no advertisement held does nothing.
void AndroidNativeAdsNative::DropAd() {
  if (!_nativeAd) return;
  _nativeAd->UnsubscribePaid();
  if (!networkAlive_.expired()) _nativeAd->Destroy();
  _nativeAd = nullptr;
}

void AndroidNativeAdsNative::AddOnLoadedCallback(NativeAdsLoadedEvent onAdLoaded) {
  _adLoadedEvent.push_back(std::move(onAdLoaded));
}

// Entries are matched by owner, since the stored functions cannot be compared. One call removes
// one entry, so an owner added twice must be removed twice.
void AndroidNativeAdsNative::RemoveOnLoadedCallback(const NativeAdsLoadedEvent& onAdLoaded) {
  const auto it = std::find_if(_adLoadedEvent.begin(), _adLoadedEvent.end(),
                               [&](const NativeAdsLoadedEvent& e) { return e.owner == onAdLoaded.owner; });
  if (it != _adLoadedEvent.end()) _adLoadedEvent.erase(it);
}

// Meant to be called repeatedly, as the slots do every second: while a load is running or an
// advertisement is still valid, the call ends early.
void AndroidNativeAdsNative::RequestAds() {
  if (!Bridge().GetRemoteConfigBoolValue("show_native_ads")) return;
  platform::EngineLog::Info(RequestLine());
  if (!_isInit || _isLoading || IsAdAvailable()) return;
  // An expired advertisement is offered no more from this request on.
  _isLoaded = false;
  // A loader is made anew only when there is none or the unit differs; one kept through Release
  // merely gets its handlers back.
  if (!_adLoader || !adLoaderBuilt_ || _adLoader->AdUnitId() != unitId_) {
    if (!_adLoader || _adLoader->AdUnitId() != unitId_)
      _adLoader = std::make_unique<platform::NativeAdLoader>(unitId_);
    _adLoader->onLoaded = [this](std::shared_ptr<platform::NativeAd> ad) { OnAdLoaded(std::move(ad)); };
    _adLoader->onFailed = [this](const std::string&) { OnAdFailed(); };
    _adLoader->onClicked = [this] { OnAdClicked(); };
    _adLoader->onImpression = [this] { OnAdImpression(); };
    adLoaderBuilt_ = true;
  }
  // Read with each request, so a changed remote value applies to the advertisement this request
  // brings.
  nativeReload = Bridge().GetRemoteConfigIntValue("native_reload");
  _adLoader->Load();
  _isLoading = true;
}

void AndroidNativeAdsNative::OnAdLoaded(std::shared_ptr<platform::NativeAd> ad) {
  platform::EngineLog::Info("[AndroidAdsNative] AdLoaderOnOnNativeAdLoaded");
  // A lifetime of 0 or less would expire the advertisement before anyone could see it.
  const int lifetime = nativeReload > 0 ? nativeReload : fallbackLifetime_;
  _expireTime = platform::LocalClock::Now().AddSeconds(lifetime);
  // The old advertisement is held until its successor has arrived, and is unsubscribed and
  // destroyed before the pointer is overwritten.
  DropAd();
  _isLoaded = true;
  _isLoading = false;
  _nativeAd = std::move(ad);
  _nativeAd->SubscribePaid([this](std::int64_t value) { OnPaid(value); });
  // A callback may add or remove callbacks, or release this loader (which clears the list).
  const std::uint32_t life = life_;
  // The size and the life are tested again on every pass, because either can change inside a
  // callback; iterators would not survive a change to the list.
  for (std::size_t i = 0; i < _adLoadedEvent.size() && life == life_; ++i) {
    // Copied out, so the function stays alive while it runs even if its entry is removed.
    const auto call = _adLoadedEvent[i].call;
    if (call) call();
  }
}

// Clearing the loading flag is what lets the next RequestAds try again.
void AndroidNativeAdsNative::OnAdFailed() {
  platform::EngineLog::Info("[AndroidAdsNative]  AdLoaderOnOnAdFailedToLoad");
  _isLoaded = false;
  _isLoading = false;
}

void AndroidNativeAdsNative::OnAdClicked() {
  platform::EngineLog::Info("[AndroidAdsNative] AdLoaderOnOnNativeAdClicked");
  Bridge().OnAdClicked();
}

void AndroidNativeAdsNative::OnAdImpression() {
  platform::EngineLog::Info("[AndroidAdsNative] AdLoaderOnOnNativeAdImpression");
}

void AndroidNativeAdsNative::OnPaid(std::int64_t value) {
  platform::EngineLog::Info("[AndroidAdsNative] NativeAdOnOnPaidEvent : " + std::to_string(value));
  Bridge().OnNativeAdsPaid(unitId_, value);
}

// The end is exclusive: at the expiry time itself the advertisement is no longer available.
bool AndroidNativeAdsNative::IsAdAvailable() {
  return _nativeAd != nullptr && _isLoaded && platform::LocalClock::Now() < _expireTime;
}

// This and the getters below test only _isLoaded, not the expiry, so an expired advertisement
// still yields its contents until the next request clears the flag.
TextureRef AndroidNativeAdsNative::IconTexture() { return _isLoaded ? _nativeAd->IconTexture() : nullptr; }

// The pointer leads into the held advertisement, so callers should use it at once and not keep it
// past a new load.
const std::vector<TextureRef>* AndroidNativeAdsNative::ImagesTexture() {
  return _isLoaded ? &_nativeAd->ImageTextures() : nullptr;
}

TextureRef AndroidNativeAdsNative::AdChoicesTexture() {
  return _isLoaded ? _nativeAd->AdChoicesTexture() : nullptr;
}

std::optional<std::string> AndroidNativeAdsNative::HeadLineStr() {
  return _isLoaded ? _nativeAd->HeadlineText() : std::nullopt;
}

std::optional<std::string> AndroidNativeAdsNative::BodyTextStr() {
  return _isLoaded ? _nativeAd->BodyText() : std::nullopt;
}

std::optional<std::string> AndroidNativeAdsNative::CTA() {
  return _isLoaded ? _nativeAd->CallToActionText() : std::nullopt;
}

std::optional<std::string> AndroidNativeAdsNative::Advertiser() {
  return _isLoaded ? _nativeAd->AdvertiserText() : std::nullopt;
}

// Tells the network which object shows the icon. Without a loaded advertisement or an object, the
// call is ignored and nothing is logged.
void AndroidNativeAdsNative::RegisterIcon(platform::SceneObject* gameObject) {
  if (!_isLoaded || gameObject == nullptr) return;
  RegistrationFailed(_nativeAd->RegisterIcon(*gameObject),
                     "[AndroidAdsNative] RegisterIconImageGameObject Failed");
}

void AndroidNativeAdsNative::RegisterImagesTexture(const std::vector<platform::SceneObject*>& gameObjects) {
  if (!_isLoaded) return;
  if (_nativeAd->RegisterImages(gameObjects) > 0)
    platform::EngineLog::Info("[AndroidAdsNative] RegisterImagesTexture Failed");
}

void AndroidNativeAdsNative::RegisterAdChoicesIcon(platform::SceneObject* gameObject) {
  if (!_isLoaded || gameObject == nullptr) return;
  RegistrationFailed(_nativeAd->RegisterAdChoicesLogo(*gameObject),
                     "[AndroidAdsNative] RegisterAdChoicesLogoGameObject Failed");
}

void AndroidNativeAdsNative::RegisterCTA(platform::SceneObject* gameObject) {
  if (!_isLoaded || gameObject == nullptr) return;
  RegistrationFailed(_nativeAd->RegisterCallToAction(*gameObject),
                     "[AndroidAdsNative] RegisterCallToActionGameObject Failed");
}

void AndroidNativeAdsNative::RegisterHeadLine(platform::SceneObject* gameObject) {
  if (!_isLoaded || gameObject == nullptr) return;
  RegistrationFailed(_nativeAd->RegisterHeadline(*gameObject),
                     "[AndroidAdsNative] RegisterHeadlineTextGameObject Failed");
}

// Gives up the advertisement alone; callbacks, loader and network start remain, so RequestAds can
// load another. Release is the full ending.
void AndroidNativeAdsNative::OnDestroy() {
  if (!_isLoaded) return;
  _isLoaded = false;
  DropAd();
}

}  // namespace Scipts::Services::AdsNative
