// The callback receiver on the object "TavroSdkHelper": turns the Android side's named callbacks into hub
// and broker messages, and hands deep links to its own bridge, which caches a referral code from them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/ITavroBridge.h"
#include "foundation/PersistentSingleton.h"

namespace TavroSdk {

class TavroSdkHelper : public PersistentSingleton<TavroSdkHelper> {
 public:
  // The receiver's own bridge, the only one that can hold a cached referral code; null on a duplicate.
  ITavroBridge* NativeBridge() const { return _tavroBridge.get(); }

  // The callbacks, by the names the Android side calls. A code is a decimal 32-bit integer; one that
  // does not parse ends its callback with an exception after the log line, and nothing is published.
  void OnShowInterAds(std::string code);
  void OnVideoRewardedWithCode(std::string code);
  void OnVideoAdFailed(std::string description);
  void OnVideoAdRewarded(std::string placement);
  void OnLoginInComplete(std::string data);
  void OnGetUserInfo(std::string data);
  void OnGetUserInfoFailed(std::string mesage);
  void OnRefCheckInSuccess();
  void OnRefCheckInFail(std::string message);
  void OnGetRefDataSuccess(std::string data);
  void OnGetRefDataFail(std::string message);
  void OnNetworkAvailable(std::string data);
  void OnNetworkLost(std::string data);
  void OnDeviceShake();
  void OnCameraPermissionGranted();
  void OnCameraPermissionDenied(std::string sym);
  void FinishConsentFlow(std::string code);
  void AOADisplayed(std::string code);
  void AOAHidden(std::string code);

  // Whether the receiver has a callback of this name.
  static bool HasCallback(std::string_view method);
  // Routes a named callback to the operation of that name; an absent text arrives as an empty one.
  bool OnNamedCallback(std::string_view method, const std::optional<std::string>& argument) override;

 protected:
  void OnCreated() override;

 private:
  void ApplicationOndeepLinkActivated(std::string url);

  std::unique_ptr<ITavroBridge> _tavroBridge;
  std::string deeplinkURL;
};

}  // namespace TavroSdk
