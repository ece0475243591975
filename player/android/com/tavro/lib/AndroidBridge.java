package com.tavro.lib;

import platform.device.AndroidDouble;

/**
 * The app's Android side as a double for the desktop: one static method per method the app calls,
 * with its argument and result kinds, each handed to AndroidDouble, which reports the call to the
 * host and answers from the host's table.
 */
public final class AndroidBridge {
  private AndroidBridge() {}

  public static void WarmUp() {
    AndroidDouble.call("WarmUp");
  }

  public static boolean IsRewardedVideoAvailable() {
    return AndroidDouble.callBool("IsRewardedVideoAvailable");
  }

  public static boolean IsOnline() {
    return AndroidDouble.callBool("IsOnline");
  }

  public static void ShowVideoReward() {
    AndroidDouble.call("ShowVideoReward");
  }

  public static boolean IsInterAdsAvailable() {
    return AndroidDouble.callBool("IsInterAdsAvailable");
  }

  public static void ShowInterAds(int requestCode) {
    AndroidDouble.call("ShowInterAds", requestCode);
  }

  public static void ShowInterAds() {
    AndroidDouble.call("ShowInterAds");
  }

  public static void ShowVideoAds(String placement, int requestCode) {
    AndroidDouble.call("ShowVideoAds", placement, requestCode);
  }

  public static void LogEvent(String eventName, String eventData) {
    AndroidDouble.call("LogEvent", eventName, eventData);
  }

  public static void ActiveFlashLight() {
    AndroidDouble.call("ActiveFlashLight");
  }

  public static void Vibrate() {
    AndroidDouble.call("Vibrate");
  }

  public static void OpenInternetSetting() {
    AndroidDouble.call("OpenInternetSetting");
  }

  public static void LoadCollapsibleBanner() {
    AndroidDouble.call("LoadCollapsibleBanner");
  }

  public static void ShowBanner() {
    AndroidDouble.call("ShowBanner");
  }

  public static void HideBanner() {
    AndroidDouble.call("HideBanner");
  }

  public static void ShowGameplayAd() {
    AndroidDouble.call("ShowGameplayAd");
  }

  public static void HideGameplayAd() {
    AndroidDouble.call("HideGameplayAd");
  }

  public static int GetGameplayAdType() {
    return AndroidDouble.callInt("GetGameplayAdType");
  }

  public static int GetRectAdType() {
    return AndroidDouble.callInt("GetRectAdType");
  }

  public static void ShowMRECT(int position) {
    AndroidDouble.call("ShowMRECT", position);
  }

  public static void HideMRECT() {
    AndroidDouble.call("HideMRECT");
  }

  public static void SetDebug(boolean isDebug) {
    AndroidDouble.call("SetDebug", isDebug);
  }

  public static void OpenLoginScene() {
    AndroidDouble.call("OpenLoginScene");
  }

  public static void SetRefCodeCached(String refCode) {
    AndroidDouble.call("SetRefCodeCached", refCode);
  }

  public static void GetUserInfo(String accessToken) {
    AndroidDouble.call("GetUserInfo", accessToken);
  }

  public static void RefCheckIn(String accessToken, String refCode) {
    AndroidDouble.call("RefCheckIn", accessToken, refCode);
  }

  public static String GetCurrentAccessToken() {
    return AndroidDouble.callText("GetCurrentAccessToken");
  }

  public static String GetAdsId() {
    return AndroidDouble.callText("GetAdsId");
  }

  public static void JoinCampaign(String accessToken) {
    AndroidDouble.call("JoinCampaign", accessToken);
  }

  public static void OpenRate() {
    AndroidDouble.call("OpenRate");
  }

  public static boolean IsCameraPermissionGranted() {
    return AndroidDouble.callBool("IsCameraPermissionGranted");
  }

  public static void RequestCameraPermission() {
    AndroidDouble.call("RequestCameraPermission");
  }

  public static void ShowAppSetting() {
    AndroidDouble.call("ShowAppSetting");
  }

  public static boolean IsShowReloadAd() {
    return AndroidDouble.callBool("IsShowReloadAd");
  }

  public static boolean IsShowSettingAd() {
    return AndroidDouble.callBool("IsShowSettingAd");
  }

  public static void OpenAdflyView() {
    AndroidDouble.call("OpenAdflyView");
  }

  public static int GetRemoteConfigIntValue(String key) {
    return AndroidDouble.callInt("GetRemoteConfigIntValue", key);
  }

  public static String GetRemoteConfigStringValue(String key) {
    return AndroidDouble.callText("GetRemoteConfigStringValue", key);
  }

  public static boolean GetRemoteConfigBoolValue(String key) {
    return AndroidDouble.callBool("GetRemoteConfigBoolValue", key);
  }

  public static void LoadOpenAppAds() {
    AndroidDouble.call("LoadOpenAppAds");
  }

  public static void ShowOpenAppAds() {
    AndroidDouble.call("ShowOpenAppAds");
  }

  public static boolean IsOpenAppAdsAvailable() {
    return AndroidDouble.callBool("IsOpenAppAdsAvailable");
  }

  public static void DisableResumeAds() {
    AndroidDouble.call("DisableResumeAds");
  }

  public static void EnableResumeAds() {
    AndroidDouble.call("EnableResumeAds");
  }

  public static void DisableInterAds() {
    AndroidDouble.call("DisableInterAds");
  }

  public static void EnableInterAds() {
    AndroidDouble.call("EnableInterAds");
  }

  public static boolean IsConsentFlowFinish() {
    return AndroidDouble.callBool("IsConsentFlowFinish");
  }

  public static boolean CanRequestAds() {
    return AndroidDouble.callBool("CanRequestAds");
  }

  public static boolean AdMobCanRequestAds() {
    return AndroidDouble.callBool("AdMobCanRequestAds");
  }

  public static void OnNativeAdsPaid(String adUnitId, long value) {
    AndroidDouble.call("OnNativeAdsPaid", adUnitId, value);
  }

  public static void OnAdClicked() {
    AndroidDouble.call("OnAdClicked");
  }
}
