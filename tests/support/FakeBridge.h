// A bridge double for tests: records every operation in a journal, answers remote-configuration values
// and questions from tables (unscripted: false, 0, none), and can run a hook on each call.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bridge/ITavroBridge.h"

namespace testing_support {

// Commands pass their formatted entry to Note, which appends it to calls and then runs onCall.
// Questions, numbers and texts note the bare operation name first and consult their table
// afterwards, so a hook can still set the answer to the very call that triggered it.
// Remote-configuration getters go through Read, which journals the call and the key before the
// table is searched. The tables and journals are public members that a test fills, inspects and
// clears directly; the class never empties them itself.
class FakeBridge : public TavroSdk::ITavroBridge {
 public:
  using Text = TavroSdk::NullableString;

  void WarmUp() override { Note("WarmUp"); }
  bool IsVideoRewardAvailable() override { return Ask("IsVideoRewardAvailable"); }
  bool IsOnline() override { return Ask("IsOnline"); }
  void ShowAds(Text placementName) override { Note("ShowAds(" + Form(placementName) + ")"); }
  bool IsInterAdsAvailable() override { return Ask("IsInterAdsAvailable"); }
  void ShowInterAds(int requestCode) override { Note("ShowInterAds(" + std::to_string(requestCode) + ")"); }
  void ShowVideoAds(Text placement, int requestCode) override {
    Note("ShowVideoAds(" + Form(placement) + ", " + std::to_string(requestCode) + ")");
  }
  // The event is stored before Note runs, so a hook already finds it at the end of events. Missing
  // data is written as null: an event "open" without data gives "open null" in events and
  // "LogEvent(open null)" in calls.
  void LogEvent(std::string eventName, std::optional<platform::StringMap> eventData) override {
    events.push_back(eventName + " " + (eventData ? platform::WriteCompact(&*eventData) : "null"));
    Note("LogEvent(" + events.back() + ")");
  }
  void ActiveFlashLight() override { Note("ActiveFlashLight"); }
  void Vibrate() override { Note("Vibrate"); }
  void OpenInternetSetting() override { Note("OpenInternetSetting"); }
  void LoadCollapsibleBanner() override { Note("LoadCollapsibleBanner"); }
  void ShowBanner() override { Note("ShowBanner"); }
  void HideBanner() override { Note("HideBanner"); }
  void ShowGameplayAd() override { Note("ShowGameplayAd"); }
  void HideGameplayAd() override { Note("HideGameplayAd"); }
  int GetGameplayAdType() override { return Number("GetGameplayAdType"); }
  int GetRectAdType() override { return Number("GetRectAdType"); }
  void ShowRECTAds(int position) override { Note("ShowRECTAds(" + std::to_string(position) + ")"); }
  void HideRECTAds() override { Note("HideRECTAds"); }
  void SetDebugMode(bool isDebug) override { Note(isDebug ? "SetDebugMode(true)" : "SetDebugMode(false)"); }
  void OpenLoginScene() override { Note("OpenLoginScene"); }
  void GetUserInfo(Text accessToken) override { Note("GetUserInfo(" + Form(accessToken) + ")"); }
  void RefCheckIn(Text accessToken, Text refCode) override {
    Note("RefCheckIn(" + Form(accessToken) + ", " + Form(refCode) + ")");
  }
  Text GetRefCodeCached() override { return Say("GetRefCodeCached"); }
  Text GetCurrentAccessToken() override { return Say("GetCurrentAccessToken"); }
  Text GetAdsId() override { return Say("GetAdsId"); }
  // The answer is looked up under the bare name, so one entry in questions serves every url; only
  // the journal entry tells the urls apart.
  bool DeepLinkHandle(Text url) override {
    Note("DeepLinkHandle(" + Form(url) + ")");
    return Lookup(questions, "DeepLinkHandle");
  }
  void JoinCampaign(Text accessToken) override { Note("JoinCampaign(" + Form(accessToken) + ")"); }
  void OpenRatePopup() override { Note("OpenRatePopup"); }
  bool IsCameraPermissionGranted() override { return Ask("IsCameraPermissionGranted"); }
  void RequestCameraPermission() override { Note("RequestCameraPermission"); }
  void ShowAppSetting() override { Note("ShowAppSetting"); }
  bool IsShowReloadAd() override { return Ask("IsShowReloadAd"); }
  bool IsShowSettingAd() override { return Ask("IsShowSettingAd"); }
  void OpenAdflyView() override { Note("OpenAdflyView"); }
  int GetRemoteConfigIntValue(const Text& key) override {
    return Lookup(remoteInts, Read("GetRemoteConfigIntValue", key));
  }
  // Lookup is not used here because its default would be an empty string. A key missing from the
  // table must give none, while a key scripted as "" gives a present, empty text.
  Text GetRemoteConfigStringValue(const Text& key) override {
    const auto it = remoteStrings.find(Read("GetRemoteConfigStringValue", key));
    return it == remoteStrings.end() ? Text() : it->second;
  }
  bool GetRemoteConfigBoolValue(const Text& key) override {
    return Lookup(remoteBools, Read("GetRemoteConfigBoolValue", key));
  }
  void LoadOpenAppAds() override { Note("LoadOpenAppAds"); }
  void ShowOpenAppAds() override { Note("ShowOpenAppAds"); }
  bool IsOpenAppAdsAvailable() override { return Ask("IsOpenAppAdsAvailable"); }
  void DisableResumeAds() override { Note("DisableResumeAds"); }
  void EnableResumeAds() override { Note("EnableResumeAds"); }
  void DisableInterAds() override { Note("DisableInterAds"); }
  void EnableInterAds() override { Note("EnableInterAds"); }
  bool IsConsentFlowFinish() override { return Ask("IsConsentFlowFinish"); }
  bool CanRequestAds() override { return Ask("CanRequestAds"); }
  bool AdMobCanRequestAds() override { return Ask("AdMobCanRequestAds"); }
  void OnNativeAdsPaid(Text adUnitId, std::int64_t value) override {
    Note("OnNativeAdsPaid(" + Form(adUnitId) + ", " + std::to_string(value) + ")");
  }
  void OnAdClicked() override { Note("OnAdClicked"); }

  // Remote-configuration values by key.
  std::map<std::string, int> remoteInts;
  std::map<std::string, bool> remoteBools;
  std::map<std::string, std::string> remoteStrings;
  // Answers of the questions and numbers by operation name ("IsOnline", "GetRectAdType", "GetAdsId").
  std::map<std::string, bool> questions;
  std::map<std::string, int> numbers;
  std::map<std::string, std::string> texts;

  // A key of none is recorded as an empty string.
  std::vector<std::string> reads;   // the key of every remote-configuration read, in order
  std::vector<std::string> events;  // "name payload"
  std::vector<std::string> calls;   // every operation, as "Name" or "Name(arguments)", in order
  // Runs after each journal entry, with the entry (for example to answer a request with a callback).
  std::function<void(const std::string&)> onCall;

 private:
  // The quotes keep a missing text apart from the word itself: none is written bare, while the
  // text none appears as "none" in quotes.
  static std::string Form(const Text& text) { return text ? '"' + *text + '"' : "none"; }
  template <class Map>
  static typename Map::mapped_type Lookup(const Map& map, const std::string& key) {
    // Searching with find leaves the table unchanged, where operator[] would insert the missing
    // key and could not be used on a const map.
    const auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
  }
  // The entry is journalled before the hook runs, so operations the hook calls land after the one
  // that caused them. Those operations run the hook again, so a hook that calls the bridge must
  // choose by entry or it recurses without end.
  void Note(std::string entry) {
    calls.push_back(entry);
    if (onCall) onCall(entry);  // a copy: the hook may call further operations
  }
  bool Ask(const std::string& name) {
    Note(name);
    return Lookup(questions, name);
  }
  int Number(const std::string& name) {
    Note(name);
    return Lookup(numbers, name);
  }
  // An unscripted name gives none rather than an empty text, as in GetRemoteConfigStringValue.
  Text Say(const std::string& name) {
    Note(name);
    const auto it = texts.find(name);
    return it == texts.end() ? Text() : it->second;
  }
  // Returns the key to search for, turning none into "", so both find the same table entry and
  // only calls shows which was passed. The key joins reads after Note returns, so a hook does not
  // see it there yet.
  std::string Read(const std::string& name, const Text& key) {
    Note(name + "(" + Form(key) + ")");
    reads.push_back(key.value_or(""));
    return key.value_or("");
  }
};

}  // namespace testing_support
