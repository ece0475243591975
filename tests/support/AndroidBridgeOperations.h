// Every operation of the Android bridge that has an Android method, in slot order, with the argument
// kinds it passes and the text of what it answers: one table for each backend of the Android side.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "bridge/AndroidBridge.h"

namespace testing_support {

using TavroSdk::AndroidBridge;

// Pairs a bridge operation with the call it should cause, so that a test can loop over the table,
// run each entry against a bridge and compare both the call and the answer. An entry holds no
// bridge of its own, which is what lets the same table serve different backends.
struct Operation {
  // The Android method name, a space and the arguments in square brackets: text in double quotes,
  // numbers and booleans bare, a missing text as null. The name may differ from the bridge
  // method's, as with ShowAds, which arrives as ShowVideoReward without its placement argument.
  const char* call;                                // what reaches the Android side, or "" for nothing
  // Takes the bridge by reference, so the caller chooses and owns it.
  std::function<std::string(AndroidBridge&)> run;  // the result in text form, "" for none
};

namespace operation_results {
// Needed beside the int overload: without it a bool would be promoted to int and print as 1 or 0,
// and could not be told from a number.
inline std::string Result(bool value) { return value ? "true" : "false"; }
inline std::string Result(int value) { return std::to_string(value); }
// The quotes keep three cases apart: no text gives none, an empty text gives a pair of quotes, and
// a text that reads none gives the same word inside quotes.
inline std::string Result(const std::optional<std::string>& text) {
  // The text is read in the first branch alone, so an empty optional is not dereferenced.
  return text ? '"' + *text + '"' : "none";
}
// Turns the answer of a bridge call into text by its return type. The call is passed as a lambda
// because a void call has no value that could be handed over as an argument.
template <class F>
std::string ResultOf(F&& run) {
  // The choice has to be made at compile time. With an ordinary if, the other branch would still
  // be compiled for a void call, and Result cannot take a void argument.
  if constexpr (std::is_void_v<decltype(run())>) {
    run();
    // Differs from the none of a missing text, so an operation without an answer is not confused
    // with one that answered with no text.
    return "";
  } else {
    // The overload follows the return type. A new kind of answer may need its own: a 64-bit
    // integer would be ambiguous between bool and int, and a plain character pointer would pick
    // bool and print true.
    return Result(run());
  }
}
}  // namespace operation_results

// Every operation that has an Android method, in slot order, with the argument kinds it passes.
inline const std::vector<Operation>& Operations() {
  using operation_results::ResultOf;
  // Built once, on the first call, and shared from then on. The order is the slot order, so a new
  // operation belongs at its slot and not simply at the end. The two entries with an empty call
  // stay in the table because their slots exist, even though running them reaches no Android
  // method. ShowInterAds appears twice, once with a number and once without arguments, and the
  // expected text tells the two forms apart.
  static const std::vector<Operation> operations{
      {"WarmUp []", [](AndroidBridge& b) { return ResultOf([&] { return b.WarmUp(); }); }},
      {"IsRewardedVideoAvailable []",
       [](AndroidBridge& b) { return ResultOf([&] { return b.IsVideoRewardAvailable(); }); }},
      {"IsOnline []", [](AndroidBridge& b) { return ResultOf([&] { return b.IsOnline(); }); }},
      {"ShowVideoReward []",
       [](AndroidBridge& b) { return ResultOf([&] { return b.ShowAds("placement"); }); }},
      {"IsInterAdsAvailable []",
       [](AndroidBridge& b) { return ResultOf([&] { return b.IsInterAdsAvailable(); }); }},
      {"ShowInterAds [9999]",
       [](AndroidBridge& b) { return ResultOf([&] { return b.ShowInterAds(9999); }); }},
      {"ShowVideoAds [null,105]",
       [](AndroidBridge& b) { return ResultOf([&] { return b.ShowVideoAds(std::nullopt, 105); }); }},
      {"ActiveFlashLight []",
       [](AndroidBridge& b) { return ResultOf([&] { return b.ActiveFlashLight(); }); }},
      {"Vibrate []", [](AndroidBridge& b) { return ResultOf([&] { return b.Vibrate(); }); }},
      {"OpenInternetSetting []",
       [](AndroidBridge& b) { return ResultOf([&] { return b.OpenInternetSetting(); }); }},
      {"LoadCollapsibleBanner []",
       [](AndroidBridge& b) { return ResultOf([&] { return b.LoadCollapsibleBanner(); }); }},
      {"ShowBanner []", [](AndroidBridge& b) { return ResultOf([&] { return b.ShowBanner(); }); }},
      {"HideBanner []", [](AndroidBridge& b) { return ResultOf([&] { return b.HideBanner(); }); }},
      {"ShowGameplayAd []", [](AndroidBridge& b) { return ResultOf([&] { return b.ShowGameplayAd(); }); }},
      {"HideGameplayAd []", [](AndroidBridge& b) { return ResultOf([&] { return b.HideGameplayAd(); }); }},
      {"GetGameplayAdType []",
       [](AndroidBridge& b) { return ResultOf([&] { return b.GetGameplayAdType(); }); }},
      {"GetRectAdType []", [](AndroidBridge& b) { return ResultOf([&] { return b.GetRectAdType(); }); }},
      {"ShowMRECT [3]", [](AndroidBridge& b) { return ResultOf([&] { return b.ShowRECTAds(3); }); }},
      {"HideMRECT []", [](AndroidBridge& b) { return ResultOf([&] { return b.HideRECTAds(); }); }},
      {"SetDebug [true]", [](AndroidBridge& b) { return ResultOf([&] { return b.SetDebugMode(true); }); }},
      {"OpenLoginScene []", [](AndroidBridge& b) { return ResultOf([&] { return b.OpenLoginScene(); }); }},
      {"GetUserInfo [\"token\"]",
       [](AndroidBridge& b) { return ResultOf([&] { return b.GetUserInfo("token"); }); }},
      {"RefCheckIn [\"token\",null]",
       [](AndroidBridge& b) { return ResultOf([&] { return b.RefCheckIn("token", std::nullopt); }); }},
      {"", [](AndroidBridge& b) { return ResultOf([&] { return b.GetRefCodeCached(); }); }},
      {"GetCurrentAccessToken []",
       [](AndroidBridge& b) { return ResultOf([&] { return b.GetCurrentAccessToken(); }); }},
      {"GetAdsId []", [](AndroidBridge& b) { return ResultOf([&] { return b.GetAdsId(); }); }},
      {"", [](AndroidBridge& b) { return ResultOf([&] { return b.DeepLinkHandle("app:x"); }); }},
      {"JoinCampaign [\"token\"]",
       [](AndroidBridge& b) { return ResultOf([&] { return b.JoinCampaign("token"); }); }},
      {"OpenRate []", [](AndroidBridge& b) { return ResultOf([&] { return b.OpenRatePopup(); }); }},
      {"IsCameraPermissionGranted []",
       [](AndroidBridge& b) { return ResultOf([&] { return b.IsCameraPermissionGranted(); }); }},
      {"RequestCameraPermission []",
       [](AndroidBridge& b) { return ResultOf([&] { return b.RequestCameraPermission(); }); }},
      {"ShowAppSetting []", [](AndroidBridge& b) { return ResultOf([&] { return b.ShowAppSetting(); }); }},
      {"IsShowReloadAd []", [](AndroidBridge& b) { return ResultOf([&] { return b.IsShowReloadAd(); }); }},
      {"IsShowSettingAd []", [](AndroidBridge& b) { return ResultOf([&] { return b.IsShowSettingAd(); }); }},
      {"OpenAdflyView []", [](AndroidBridge& b) { return ResultOf([&] { return b.OpenAdflyView(); }); }},
      {"GetRemoteConfigIntValue [\"collaps_interval\"]",
       [](AndroidBridge& b) {
         // The key is a text argument and the answer is an int, so the call must show the key in
         // quotes while an answer of 30 would come back as a bare 30.
         return ResultOf([&] { return b.GetRemoteConfigIntValue("collaps_interval"); });
       }},
      {"GetRemoteConfigStringValue [\"k\"]",
       [](AndroidBridge& b) { return ResultOf([&] { return b.GetRemoteConfigStringValue("k"); }); }},
      {"GetRemoteConfigBoolValue [null]",
       [](AndroidBridge& b) { return ResultOf([&] { return b.GetRemoteConfigBoolValue(std::nullopt); }); }},
      {"LoadOpenAppAds []", [](AndroidBridge& b) { return ResultOf([&] { return b.LoadOpenAppAds(); }); }},
      {"ShowOpenAppAds []", [](AndroidBridge& b) { return ResultOf([&] { return b.ShowOpenAppAds(); }); }},
      {"IsOpenAppAdsAvailable []",
       [](AndroidBridge& b) { return ResultOf([&] { return b.IsOpenAppAdsAvailable(); }); }},
      {"DisableResumeAds []",
       [](AndroidBridge& b) { return ResultOf([&] { return b.DisableResumeAds(); }); }},
      {"EnableResumeAds []", [](AndroidBridge& b) { return ResultOf([&] { return b.EnableResumeAds(); }); }},
      {"DisableInterAds []", [](AndroidBridge& b) { return ResultOf([&] { return b.DisableInterAds(); }); }},
      {"EnableInterAds []", [](AndroidBridge& b) { return ResultOf([&] { return b.EnableInterAds(); }); }},
      {"IsConsentFlowFinish []",
       [](AndroidBridge& b) { return ResultOf([&] { return b.IsConsentFlowFinish(); }); }},
      {"CanRequestAds []", [](AndroidBridge& b) { return ResultOf([&] { return b.CanRequestAds(); }); }},
      {"AdMobCanRequestAds []",
       [](AndroidBridge& b) { return ResultOf([&] { return b.AdMobCanRequestAds(); }); }},
      {"OnNativeAdsPaid [\"unit\",5000000000]",
       [](AndroidBridge& b) {
         // Larger than the 32-bit maximum of 2147483647, so a backend that narrowed the value on
         // the way would show other digits than 5000000000.
         return ResultOf([&] { return b.OnNativeAdsPaid("unit", std::int64_t{5000000000}); });
       }},
      {"OnAdClicked []", [](AndroidBridge& b) { return ResultOf([&] { return b.OnAdClicked(); }); }},
      {"ShowInterAds []", [](AndroidBridge& b) { return ResultOf([&] { return b.ShowInterAds(); }); }},
  };
  // The reference stays valid until the program ends, because the table is static; callers can
  // keep it without copying.
  return operations;
}

}  // namespace testing_support
