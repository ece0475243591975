/*
 * Delivers callbacks to the receiver the way the Android side does, by object name, method name
 * and an optional text, and checks what comes out. The receiver logs some callbacks, reads a code
 * or JSON where the callback carries one, and publishes a message on the hub or on the event
 * broker. The fixture subscribes to both and writes what arrives into one list of strings, which
 * the tests compare together with the log. A receiver has to be made before a callback is
 * delivered, and a launch link has to be set before the receiver is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NestedJson.h"
#include "TestRuntime.h"
#include "bridge/SdkMessages.h"
#include "bridge/TavroSdkHelper.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "platform/device/Android.h"
#include "platform/device/Application.h"
#include "platform/events/EventBroker.h"
#include "play/CameraPermissionEvents.h"
#include "shell/FinishConsentFlowEvent.h"

using TavroSdk::TavroSdkHelper;
using namespace TavroSdk::Models;

namespace {

class TavroSdkHelperTest : public testing_support::RuntimeFixture {
 protected:
  void SetUp() override {
    ServiceLocator::Instance().Register<platform::MessageHub>(hub);
    // Every message of the SDK layer, written as "Type field" with the sender checked.
    hub->Subscribe<InterAdsCallback>(
        [this](const InterAdsCallback& m) { Seen(m, "InterAdsCallback", m.code); });
    hub->Subscribe<VideoAdsCallback>(
        [this](const VideoAdsCallback& m) { Seen(m, "VideoAdsCallback", m.requestCode); });
    hub->Subscribe<NetworkStateEvent>([this](const NetworkStateEvent& m) {
      Seen(m, std::string("NetworkStateEvent ") + (m.isAvailable ? "true" : "false"));
    });
    hub->Subscribe<TavroSdk::TavroSdkCallbackMessage>([this](const TavroSdk::TavroSdkCallbackMessage& m) {
      Seen(m, "TavroSdkCallbackMessage " + m.Content());
    });
    hub->Subscribe<ShakeDeviceEvent>([this](const ShakeDeviceEvent& m) { Seen(m, "ShakeDeviceEvent"); });
    hub->Subscribe<CameraPermissionGrantedEvent>(
        [this](const CameraPermissionGrantedEvent& m) { Seen(m, "CameraPermissionGrantedEvent"); });
    hub->Subscribe<CameraPermissionDeniedEvent>([this](const CameraPermissionDeniedEvent& m) {
      Seen(m, "CameraPermissionDeniedEvent " + m.Instruction);
    });
    // The consent and AOA events travel on the default broker instead of the hub. They are plain
    // structs with no sender to check, so they go into the list directly and not through Seen.
    auto& broker = platform::EventBroker::Default();
    broker.Subscribe<FinishConsentFlowEvent>([this](const FinishConsentFlowEvent& m) {
      messages.push_back("FinishConsentFlowEvent " + std::to_string(m.ReasonCode));
    });
    broker.Subscribe<AOADisplayedEvent>(
        [this](const AOADisplayedEvent&) { messages.push_back("AOADisplayedEvent"); });
    broker.Subscribe<AOAHiddenEvent>([this](const AOAHiddenEvent&) { messages.push_back("AOAHiddenEvent"); });
  }

  // The component is added while the object is being instantiated, so the receiver has finished
  // its setup, naming the object included, by the time the reference is returned.
  TavroSdkHelper& MakeReceiver() {
    auto& object =
        Rt().GetScene().Instantiate([](platform::SceneObject& root) { root.AddComponent<TavroSdkHelper>(); });
    return *object.GetComponent<TavroSdkHelper>();
  }
  void Callback(std::string_view method, std::optional<std::string> text) {
    // The name given here is the one the receiver gives its own object on creation, which is how
    // the callback finds it. A nullopt text stands for a callback sent without one.
    Rt().Facility<platform::AndroidSide>().Deliver("TavroSdkHelper", method, std::move(text));
  }
  void Seen(const platform::HubMessage& m, const std::string& what) {
    // Hub messages must name the live receiver as their sender, so a message published on behalf
    // of another object fails even if its content is right.
    EXPECT_EQ(m.Sender(), TavroSdkHelper::LiveInstance()) << what;
    messages.push_back(what);
  }
  void Seen(const platform::HubMessage& m, const std::string& type, int value) {
    Seen(m, type + " " + std::to_string(value));
  }

  std::shared_ptr<platform::MessageHub> hub = std::make_shared<platform::MessageHub>();
  std::vector<std::string> messages;
};

TEST_F(TavroSdkHelperTest, CreationNamesTheObjectAndMakesItsOwnBridge) {
  TavroSdkHelper& receiver = MakeReceiver();
  EXPECT_EQ(receiver.Object().Name(), "TavroSdkHelper");
  EXPECT_TRUE(receiver.Object().IsKeptAcrossScenes());
  ASSERT_NE(receiver.NativeBridge(), nullptr);
  // The nullopt tells this bridge apart from the editor one, which answers with an empty text
  // here.
  EXPECT_EQ(receiver.NativeBridge()->GetRefCodeCached(), std::nullopt);
  EXPECT_TRUE(log.Lines().empty()) << "no launch link, nothing logged";
  EXPECT_TRUE(Rt().Facility<platform::AndroidSide>().Calls().empty());
}

struct CallbackCase {
  const char* method;
  std::optional<std::string> text;
  // Both lists are complete and in order; an empty one means the callback must log, or publish,
  // nothing.
  std::vector<std::string> lines;
  std::vector<std::string> published;
};

TEST_F(TavroSdkHelperTest, EachCallbackLogsAndPublishesItsMessage) {
  MakeReceiver();
  // Login and user info are logged by length only, while the full text goes out in the message.
  // The length counts characters, not bytes: the token case is 15 bytes of UTF-8, but its é counts
  // once, giving 14. OnRefCheckInSuccess without a text publishes its own method name as the
  // content. The network callbacks ignore their text, so "x", an empty text and none at all lead
  // to the same kind of event.
  const std::vector<CallbackCase> cases{
      {"OnShowInterAds", "9999", {"log [Hostra] OnShowInterAds  code: 9999"}, {"InterAdsCallback 9999"}},
      {"OnVideoRewardedWithCode", "105", {"log [Hostra] OnAdsComplete  code: 105"}, {"VideoAdsCallback 105"}},
      {"OnVideoAdFailed", "no fill", {"log [Hostra] OnVideoAdFailed no fill"}, {}},
      {"OnVideoAdRewarded", "main", {"log [Hostra] OnAdsComplete main"}, {}},
      {"OnLoginInComplete",
       "{\"token\":\"s\xc3\xa9\"}",
       {"log [Hostra] OnLoginComplete <14 chars>"},
       {"TavroSdkCallbackMessage {\"token\":\"s\xc3\xa9\"}"}},
      {"OnGetUserInfo",
       "{\"mail\":\"a@b\"}",
       {"log [Hostra] GetUserInfo <14 chars>"},
       {"TavroSdkCallbackMessage {\"mail\":\"a@b\"}"}},
      {"OnGetUserInfoFailed",
       "expired",
       {"log [Hostra] OnGetUserInfoFailed <7 chars>"},
       {"TavroSdkCallbackMessage expired"}},
      {"OnRefCheckInSuccess",
       std::nullopt,
       {"log [Hostra] OnRefCheckInSuccess "},
       {"TavroSdkCallbackMessage OnRefCheckInSuccess"}},
      {"OnRefCheckInFail", "used", {"log [Hostra] OnRefCheckInFail used"}, {"TavroSdkCallbackMessage used"}},
      {"OnGetRefDataSuccess",
       R"({"code":"CODE"})",
       {R"(log [Hostra] OnGetRefDataSuccess {"code":"CODE"})", "log Hostra: CODE"},
       {R"(TavroSdkCallbackMessage {"code":"CODE"})"}},
      {"OnGetRefDataFail", "gone", {"log [Hostra] OnGetRefDataFail gone"}, {"TavroSdkCallbackMessage gone"}},
      {"OnNetworkAvailable", "x", {}, {"NetworkStateEvent true"}},
      {"OnNetworkLost", "", {}, {"NetworkStateEvent false"}},
      {"OnNetworkLost", std::nullopt, {}, {"NetworkStateEvent false"}},
      {"OnDeviceShake", std::nullopt, {}, {"ShakeDeviceEvent"}},
      {"OnCameraPermissionGranted", std::nullopt, {}, {"CameraPermissionGrantedEvent"}},
      {"OnCameraPermissionDenied", "ShowAlert", {}, {"CameraPermissionDeniedEvent ShowAlert"}},
      {"FinishConsentFlow", "1", {}, {"FinishConsentFlowEvent 1"}},
      {"AOADisplayed", "whatever", {}, {"AOADisplayedEvent"}},
      {"AOAHidden", std::nullopt, {}, {"AOAHiddenEvent"}},
  };
  for (const auto& c : cases) {
    log.Clear();
    messages.clear();
    Callback(c.method, c.text);
    EXPECT_EQ(log.Tagged(), c.lines) << c.method;
    EXPECT_EQ(messages, c.published) << c.method;
  }
}

TEST_F(TavroSdkHelperTest, CodesAreDecimal32BitIntegersOrTheCallbackEndsInAnError) {
  MakeReceiver();
  // Blanks around the number, a sign and leading zeros are accepted; a blank inside it, a hex
  // prefix, a decimal point or a lone sign is not. The limits are those of a 32-bit int, so
  // 2147483647 passes and 2147483648 is refused, not wrapped. The minimum is written as
  // -2147483647 - 1 because 2147483648 itself does not fit an int.
  const struct {
    const char* text;
    std::optional<int> code;
  } cases[] = {
      {"105", 105},
      {"  105\t ", 105},
      {"+7", 7},
      {"-1", -1},
      {"0009999", 9999},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"1 2", std::nullopt},
      {"0x10", std::nullopt},
      {"12.0", std::nullopt},
      {"+", std::nullopt},
      {"- 5", std::nullopt},
  };
  for (const auto& c : cases) {
    // Two of these publish on the hub and one on the broker, yet they share the same reading of
    // the code.
    for (const char* method : {"OnVideoRewardedWithCode", "OnShowInterAds", "FinishConsentFlow"}) {
      log.Clear();
      messages.clear();
      Callback(method, c.text);
      if (c.code) {
        ASSERT_EQ(messages.size(), 1u) << method << " " << c.text;
        EXPECT_TRUE(messages[0].ends_with(" " + std::to_string(*c.code))) << messages[0];
      } else {
        // A bad code must publish nothing, so subscribers are not handed a made-up number. Only
        // the last log line is checked, for the error and the method it names.
        EXPECT_TRUE(messages.empty()) << method << " " << c.text;
        ASSERT_FALSE(log.Tagged().empty());
        EXPECT_TRUE(log.Tagged().back().starts_with(std::string("error ") + method + ": "))
            << log.Tagged().back();
      }
    }
  }
}

TEST_F(TavroSdkHelperTest, ACodeErrorQuotesTheWholeTextANulIncluded) {
  using namespace std::string_literals;
  MakeReceiver();
  for (const char* method : {"OnVideoRewardedWithCode", "OnShowInterAds", "FinishConsentFlow"}) {
    log.Clear();
    // The s suffix keeps all five characters. As a plain C string the text would end at the NUL
    // and read as 12, a valid code, and there would be no error to check.
    Callback(method, "12\0ab"s);
    ASSERT_FALSE(log.Tagged().empty()) << method;
    // The last literal needs the suffix too, or the expected line would itself be cut off at the
    // NUL.
    EXPECT_EQ(log.Tagged().back(), "error "s + method + ": \"12\0ab\" is not a decimal integer"s);
  }
}

TEST_F(TavroSdkHelperTest, ReferralDataLogsOnlyATextOrNullCode) {
  MakeReceiver();
  // The deep value stands before the code, so a reader has to get past it to find the code. The
  // enclosing object adds one level: 63 arrays make 64 levels and are read, 64 make 65 and are
  // refused.
  const auto nested = [](std::size_t levels) {
    return R"({"x":)" + testing_support::NestedArrays(levels) + R"(,"code":"CODE"})";
  };
  const struct {
    std::string data;
    const char* second;  // the line after the callback's own, or none
  } cases[] = {
      {R"({"code":"CODE","link":"L"})", "log Hostra: CODE"},
      {nested(63), "log Hostra: CODE"},
      {nested(64), nullptr},  // deeper than the readers take: as invalid JSON
      {nested(100'000), nullptr},
      {R"({"code":null})", "log Hostra: "},
      {R"({"code":5})", nullptr},
      {"[]", nullptr},
      {"not json", nullptr},
      {"", nullptr},
      {R"({"Code":"X"})", nullptr},
  };
  for (const auto& c : cases) {
    log.Clear();
    messages.clear();
    Callback("OnGetRefDataSuccess", c.data);
    // The callback's own line comes first whatever the data holds. The second line depends on the
    // code: a text is logged as it is, null as nothing after the colon, and a number, a missing
    // key or a key in another case gives no line.
    std::vector<std::string> expected{std::string("log [Hostra] OnGetRefDataSuccess ") + c.data};
    if (c.second != nullptr) expected.push_back(c.second);
    EXPECT_EQ(log.Tagged(), expected) << c.data.substr(0, 40);
    // The message carries the raw text even when it could not be read as JSON, so judging the data
    // is left to the subscribers.
    EXPECT_EQ(messages, (std::vector<std::string>{std::string("TavroSdkCallbackMessage ") + c.data}));
  }
}

TEST_F(TavroSdkHelperTest, AHubCallbackBeforeTheHubExistsIsAnErrorNotACrash) {
  MakeReceiver();
  // Empties the locator the fixture registered the hub in. The callback still writes its own line
  // and fails only when it looks the hub up; the failure ends as an error line and does not reach
  // the caller.
  ServiceLocator::ResetForNewProcess();
  Callback("OnShowInterAds", "9999");
  Callback("AOAHidden", "");  // the broker needs no registry
  EXPECT_EQ(log.Tagged(),
            (std::vector<std::string>{"log [Hostra] OnShowInterAds  code: 9999",
                                      "error OnShowInterAds: Type 'MessageHub' has not been registered."}));
  EXPECT_EQ(messages, (std::vector<std::string>{"AOAHiddenEvent"}));
}

TEST_F(TavroSdkHelperTest, AReferralLaunchLinkIsCachedOnlyByTheReceiversBridge) {
  GameSingleton::SetBridgeFactory(nullptr);
  Rt().GetScene().CreateObject().AddComponent<GameSingleton>();
  // Set before the receiver exists, because the link is handled during its creation. The log is
  // then cleared to drop whatever making the root wrote.
  platform::Application::SetLaunchLink("app://open/referral/CODE");
  log.Clear();
  TavroSdkHelper& receiver = MakeReceiver();
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "Application Cold start from deeplink", "url: app://open/referral/CODE",
                             "DeepLinkHandle: splitUrl[1]: //open/referral/CODE",
                             "DeepLinkHandle: ", "DeepLinkHandle: ", "DeepLinkHandle: open",
                             "DeepLinkHandle: referral", "DeepLinkHandle: CODE",
                             "DeepLinkHandle --> referral --> refCode: CODE", "OndeepLinkActivated"}));
  // The root holds a bridge of its own, so the code cached by the receiver's bridge is not visible
  // through GameSingleton.
  EXPECT_EQ(receiver.NativeBridge()->GetRefCodeCached(), "CODE");
  EXPECT_EQ(GameSingleton::Instance().NativeBridge().GetRefCodeCached(), std::nullopt);

  // A second receiver only destroys its own object; later links reach the first one alone.
  log.Clear();
  // The duplicate is inspected before a frame runs, while its object can still be read. It has no
  // bridge and logs nothing, so the launch link is not handled a second time.
  TavroSdkHelper& duplicate = MakeReceiver();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(duplicate.NativeBridge(), nullptr);
  Frames(1);
  EXPECT_EQ(TavroSdkHelper::LiveInstance(), &receiver);
  platform::Application::ActivateDeepLink("app://open/news/1");
  const std::vector<std::string> lines = log.Texts();
  EXPECT_EQ(lines.front(), "url: app://open/news/1");
  // Exactly one url line shows that the duplicate did not stay subscribed to later links; two
  // listeners would each have written it.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "url: app://open/news/1"), 1);
  EXPECT_EQ(lines.back(), "DeepLinkHandle: 1") << "not a referral link: no OndeepLinkActivated";
  // A link that is not a referral leaves the earlier code in place.
  EXPECT_EQ(receiver.NativeBridge()->GetRefCodeCached(), "CODE");
}

TEST_F(TavroSdkHelperTest, AnEmptyLaunchLinkCountsAsNone) {
  platform::Application::SetLaunchLink("");
  MakeReceiver();
  // Not even the cold start line appears, so the link is dropped before any parsing begins.
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
