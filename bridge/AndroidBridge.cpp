/*
 * Forwards the app's requests for ads, login, settings, permissions and remote configuration to
 * one Java class, calling its methods by name. Commands go out through Call, and questions through
 * CallReturning with the expected result type. Several of the calls that show or hide ads stop
 * early when GameConstants::ADS_OFF is set; the others go through regardless. The one piece of
 * state kept on this side is the referral code: DeepLinkHandle stores it, GetRefCodeCached returns
 * it and OpenLoginScene passes it on.
 */
#include "bridge/AndroidBridge.h"

#include <vector>

#include "bridge/TavroConstants.h"
#include "foundation/GameConstants.h"
#include "platform/core/EngineLog.h"

namespace TavroSdk {
namespace {

using platform::JavaValue;

// An absent string becomes the variant's empty alternative rather than "", so the two stay
// distinct in the call.
JavaValue Text(const NullableString& text) {
  if (text) return *text;
  return std::monostate{};
}

// Empty pieces are kept, and there is always at least one piece: "/a" gives "" and "a", and an
// empty text gives one empty piece. DeepLinkHandle relies on this when it indexes the result.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const auto at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return pieces;
    start = at + 1;
  }
}

}  // namespace

AndroidBridge::AndroidBridge() : _javaBridge(TavroConstants::ANDROID_BRIDGE_CLASS) {}

// Here and below, the quoted name has to match the Java method exactly; nothing checks it when the
// C++ code is built.
void AndroidBridge::WarmUp() { _javaBridge.Call("WarmUp"); }

bool AndroidBridge::IsVideoRewardAvailable() {
  return _javaBridge.CallReturning<bool>("IsRewardedVideoAvailable");
}

bool AndroidBridge::IsOnline() { return _javaBridge.CallReturning<bool>("IsOnline"); }

void AndroidBridge::ShowAds(NullableString placementName) {
  (void)placementName;  // the Android side shows its one rewarded placement
  // With ads off the method returns silently: nothing reaches the Java side and the caller gets no
  // sign of it.
  if (GameConstants::ADS_OFF) return;
  _javaBridge.Call("ShowVideoReward");
}

bool AndroidBridge::IsInterAdsAvailable() { return _javaBridge.CallReturning<bool>("IsInterAdsAvailable"); }

void AndroidBridge::ShowInterAds(int requestCode) {
  if (GameConstants::ADS_OFF) return;
  // The explicit type picks the 32-bit integer among the kinds of value an argument can hold.
  _javaBridge.Call("ShowInterAds", {std::int32_t{requestCode}});
}

// Uses the same Java name as the overload with a request code, but sends no arguments.
void AndroidBridge::ShowInterAds() {
  if (GameConstants::ADS_OFF) return;
  _javaBridge.Call("ShowInterAds");
}

void AndroidBridge::ShowVideoAds(NullableString placement, int requestCode) {
  if (GameConstants::ADS_OFF) return;
  _javaBridge.Call("ShowVideoAds", {Text(placement), std::int32_t{requestCode}});
}

void AndroidBridge::LogEvent(std::string eventName, std::optional<platform::StringMap> eventData) {
  // Missing event data reaches the writer as a null pointer, which keeps it apart from an empty
  // map. The text is made first because both the log line and the Java call need it.
  const std::string json = platform::WriteCompact(eventData ? &*eventData : nullptr);
  platform::EngineLog::Info("AndroidBridge log event: " + json);
  _javaBridge.Call("LogEvent", {std::move(eventName), json});
}

void AndroidBridge::ActiveFlashLight() { _javaBridge.Call("ActiveFlashLight"); }

void AndroidBridge::Vibrate() { _javaBridge.Call("Vibrate"); }

void AndroidBridge::OpenInternetSetting() { _javaBridge.Call("OpenInternetSetting"); }

void AndroidBridge::LoadCollapsibleBanner() { _javaBridge.Call("LoadCollapsibleBanner"); }

void AndroidBridge::ShowBanner() {
  if (GameConstants::ADS_OFF) return;
  _javaBridge.Call("ShowBanner");
}

// Cut off by the same constant as ShowBanner, so the pair stays matched.
void AndroidBridge::HideBanner() {
  if (GameConstants::ADS_OFF) return;
  _javaBridge.Call("HideBanner");
}

void AndroidBridge::ShowGameplayAd() { _javaBridge.Call("ShowGameplayAd"); }

void AndroidBridge::HideGameplayAd() { _javaBridge.Call("HideGameplayAd"); }

int AndroidBridge::GetGameplayAdType() {
  return _javaBridge.CallReturning<std::int32_t>("GetGameplayAdType");
}

int AndroidBridge::GetRectAdType() { return _javaBridge.CallReturning<std::int32_t>("GetRectAdType"); }

// The Java methods behind this pair are called ShowMRECT and HideMRECT, unlike the methods here.
void AndroidBridge::ShowRECTAds(int position) {
  if (GameConstants::ADS_OFF) return;
  _javaBridge.Call("ShowMRECT", {std::int32_t{position}});
}

void AndroidBridge::HideRECTAds() {
  if (GameConstants::ADS_OFF) return;
  _javaBridge.Call("HideMRECT");
}

void AndroidBridge::SetDebugMode(bool isDebug) { _javaBridge.Call("SetDebug", {isDebug}); }

void AndroidBridge::OpenLoginScene() {
  _javaBridge.Call("OpenLoginScene");
  // The code is sent after the login scene has been requested, and only if a deep link has left
  // one that is not empty. It stays cached, so each later opening sends it again.
  if (_cacheRefCode && !_cacheRefCode->empty()) _javaBridge.Call("SetRefCodeCached", {*_cacheRefCode});
}

void AndroidBridge::GetUserInfo(NullableString accessToken) {
  _javaBridge.Call("GetUserInfo", {Text(accessToken)});
}

void AndroidBridge::RefCheckIn(NullableString accessToken, NullableString refCode) {
  // The line names the call only; the access token is not written to the log.
  platform::EngineLog::Info("[Hostra] AndroidBridge: RefCheckIn");
  _javaBridge.Call("RefCheckIn", {Text(accessToken), Text(refCode)});
}

NullableString AndroidBridge::GetRefCodeCached() { return _cacheRefCode; }

NullableString AndroidBridge::GetCurrentAccessToken() {
  // The optional result lets a missing token come back as absent instead of as an empty string.
  return _javaBridge.CallReturning<std::optional<std::string>>("GetCurrentAccessToken");
}

NullableString AndroidBridge::GetAdsId() {
  return _javaBridge.CallReturning<std::optional<std::string>>("GetAdsId");
}

bool AndroidBridge::DeepLinkHandle(NullableString url) {
  // The colon guarantees that Split gives at least two pieces, so index 1 below exists.
  if (!url || url->find(':') == std::string::npos) return false;
  // Only the text between the first and the second colon is examined.
  const std::string piece = Split(*url, ':')[1];
  platform::EngineLog::Info("DeepLinkHandle: splitUrl[1]: " + piece);
  const std::vector<std::string> segments = Split(piece, '/');
  for (const auto& segment : segments) platform::EngineLog::Info("DeepLinkHandle: " + segment);
  // Must come before the next check: the size is unsigned, so with a single segment, size() - 2
  // would wrap to a huge index.
  if (segments.size() < 2) return false;
  if (segments[segments.size() - 2] != "referral") return false;
  const std::string& refCode = segments.back();
  platform::EngineLog::Info("DeepLinkHandle --> referral --> refCode: " + refCode);
  // Replaces the code of an earlier link. A link ending in "referral/" stores an empty code and
  // still counts as handled; OpenLoginScene then does not send it.
  _cacheRefCode = refCode;
  return true;
}

void AndroidBridge::JoinCampaign(NullableString accessToken) {
  _javaBridge.Call("JoinCampaign", {Text(accessToken)});
}

// The Java method is called OpenRate.
void AndroidBridge::OpenRatePopup() { _javaBridge.Call("OpenRate"); }

bool AndroidBridge::IsCameraPermissionGranted() {
  return _javaBridge.CallReturning<bool>("IsCameraPermissionGranted");
}

void AndroidBridge::RequestCameraPermission() { _javaBridge.Call("RequestCameraPermission"); }

void AndroidBridge::ShowAppSetting() { _javaBridge.Call("ShowAppSetting"); }

bool AndroidBridge::IsShowReloadAd() { return _javaBridge.CallReturning<bool>("IsShowReloadAd"); }

bool AndroidBridge::IsShowSettingAd() { return _javaBridge.CallReturning<bool>("IsShowSettingAd"); }

void AndroidBridge::OpenAdflyView() { _javaBridge.Call("OpenAdflyView"); }

// No default is supplied on this side: the caller gets whatever number the Java method returns for
// the key.
int AndroidBridge::GetRemoteConfigIntValue(const NullableString& key) {
  return _javaBridge.CallReturning<std::int32_t>("GetRemoteConfigIntValue", {Text(key)});
}

// Both ends may be absent: Text carries a missing key, and the optional result a missing value.
NullableString AndroidBridge::GetRemoteConfigStringValue(const NullableString& key) {
  return _javaBridge.CallReturning<std::optional<std::string>>("GetRemoteConfigStringValue", {Text(key)});
}

bool AndroidBridge::GetRemoteConfigBoolValue(const NullableString& key) {
  return _javaBridge.CallReturning<bool>("GetRemoteConfigBoolValue", {Text(key)});
}

void AndroidBridge::LoadOpenAppAds() { _javaBridge.Call("LoadOpenAppAds"); }

void AndroidBridge::ShowOpenAppAds() { _javaBridge.Call("ShowOpenAppAds"); }

bool AndroidBridge::IsOpenAppAdsAvailable() {
  return _javaBridge.CallReturning<bool>("IsOpenAppAdsAvailable");
}

void AndroidBridge::DisableResumeAds() { _javaBridge.Call("DisableResumeAds"); }

void AndroidBridge::EnableResumeAds() { _javaBridge.Call("EnableResumeAds"); }

void AndroidBridge::DisableInterAds() { _javaBridge.Call("DisableInterAds"); }

void AndroidBridge::EnableInterAds() { _javaBridge.Call("EnableInterAds"); }

bool AndroidBridge::IsConsentFlowFinish() { return _javaBridge.CallReturning<bool>("IsConsentFlowFinish"); }

bool AndroidBridge::CanRequestAds() { return _javaBridge.CallReturning<bool>("CanRequestAds"); }

bool AndroidBridge::AdMobCanRequestAds() { return _javaBridge.CallReturning<bool>("AdMobCanRequestAds"); }

void AndroidBridge::OnNativeAdsPaid(NullableString adUnitId, std::int64_t value) {
  // The value is already 64 bits wide and goes over whole, without the 32-bit conversion used for
  // request codes and positions.
  _javaBridge.Call("OnNativeAdsPaid", {Text(adUnitId), value});
}

void AndroidBridge::OnAdClicked() { _javaBridge.Call("OnAdClicked"); }

}  // namespace TavroSdk
