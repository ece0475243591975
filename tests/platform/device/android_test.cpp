#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "NestedJson.h"
#include "PlatformFixture.h"
#include "platform/core/Scene.h"
#include "platform/device/Android.h"
#include "platform/device/AndroidAnswersFile.h"
#include "platform/device/Application.h"

using platform::AndroidClass;
using platform::AndroidSide;
using platform::JavaValue;

namespace {

// Writes every named callback it sees, with the frame; answers only the methods it knows.
class CallbackRecorder : public platform::Component {
 public:
  // Keeps only a pointer, so the journal has to outlive the component's last callback; several
  // recorders can share one journal and are told apart by tag.
  CallbackRecorder(std::vector<std::string>* journal, std::string tag)
      : journal_(journal), tag_(std::move(tag)) {}
  bool OnNamedCallback(std::string_view method, const std::optional<std::string>& argument) override {
    // Lets a test see what delivery does with an exception from a receiver.
    if (method == "Explode") throw std::runtime_error("kaboom");
    // False means the method is unknown here; when no component of the object takes the callback,
    // delivery logs a warning.
    if (method != "Note") return false;
    journal_->push_back(tag_ + " f" + std::to_string(platform::Runtime::Current().Frame()) + " " +
                        argument.value_or("<none>"));
    return true;
  }

 private:
  std::vector<std::string>* journal_;
  std::string tag_;
};

class AndroidTest : public testing_support::PlatformFixture {
 protected:
  AndroidSide& Side() { return Rt().Facility<AndroidSide>(); }
  // Makes a new object on every call, even when the name is taken, which lets a test set up two
  // receivers with one name.
  platform::SceneObject& Receiver(const std::string& name, const std::string& tag) {
    auto& object = Rt().GetScene().CreateObject(name);
    object.AddComponent<CallbackRecorder>(&journal, tag);
    return object;
  }
  std::vector<std::string> journal;
  AndroidClass bridge{"com.example.Bridge"};
};

TEST_F(AndroidTest, CallsAreRecordedWithClassMethodAndArgumentKindsInOrder) {
  bridge.Call("Everything", {std::string("q\"\n/\xc3\xa9"), std::int32_t{-5}, std::int64_t{1} << 40, true,
                             std::monostate{}});
  bridge.Call("Nothing");
  ASSERT_EQ(Side().Calls().size(), 2u);
  const auto& call = Side().Calls()[0];
  EXPECT_EQ(call.className, "com.example.Bridge");
  EXPECT_EQ(call.method, "Everything");
  EXPECT_TRUE(std::holds_alternative<std::int32_t>(call.args[1]));
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(call.args[2]));
  EXPECT_EQ(platform::WriteArguments(call.args), R"(["q\"\n/\u00e9",-5,1099511627776,true,null])");
  EXPECT_EQ(platform::WriteArguments(Side().Calls()[1].args), "[]");
}

// However long the run, the journal holds only the latest calls, the newest last.
TEST_F(AndroidTest, TheJournalKeepsTheLatestCallsOnly) {
  constexpr auto kLength = platform::CallJournal::kLength;
  // Ten calls more than fit: the arguments 0 to 9 fall out, so the oldest one left is 10 and the
  // newest is kLength + 9.
  for (std::size_t i = 0; i < kLength + 10; ++i) bridge.Call("Count", {static_cast<std::int32_t>(i)});
  ASSERT_EQ(Side().Calls().size(), kLength);
  EXPECT_EQ(Side().Calls().front().args, std::vector<JavaValue>{std::int32_t{10}});
  EXPECT_EQ(Side().Calls().back().args, std::vector<JavaValue>{static_cast<std::int32_t>(kLength + 9)});
}

TEST_F(AndroidTest, ResultsComeFromTheScriptAndFailuresYieldTheEmptyValue) {
  // With no script, each result type gives its own empty value: false, 0 or no text.
  EXPECT_FALSE(bridge.CallReturning<bool>("IsOnline"));
  EXPECT_EQ(bridge.CallReturning<std::int32_t>("GetRectAdType"), 0);
  EXPECT_EQ(bridge.CallReturning<std::optional<std::string>>("GetAdsId"), std::nullopt);
  EXPECT_TRUE(log.Lines().empty()) << "unscripted answers are not failures";

  Side().Answer("IsOnline", true);
  Side().Answer("GetRectAdType", std::int32_t{2});
  Side().Answer("GetAdsId", std::string("id-1"));
  Side().Answer("GetRemoteConfigIntValue", std::int32_t{7});
  // An answer for a key goes before the general one when the call's argument matches the key:
  // "collaps_interval" gives 30, and "other" falls back to 7.
  Side().AnswerForKey("GetRemoteConfigIntValue", "collaps_interval", std::int32_t{30});
  EXPECT_TRUE(bridge.CallReturning<bool>("IsOnline"));
  EXPECT_EQ(bridge.CallReturning<std::int32_t>("GetRectAdType"), 2);
  EXPECT_EQ(bridge.CallReturning<std::optional<std::string>>("GetAdsId"), "id-1");
  EXPECT_EQ(bridge.CallReturning<std::int32_t>("GetRemoteConfigIntValue", {std::string("collaps_interval")}),
            30);
  EXPECT_EQ(bridge.CallReturning<std::int32_t>("GetRemoteConfigIntValue", {std::string("other")}), 7);

  Side().Answer("GetAdsId", std::int32_t{3});  // a text method answered with a number
  // The failure takes precedence over the answer of true set earlier. The length is given because
  // the text holds a NUL, and without it the string would end after "device".
  Side().Fail("IsOnline", std::string("device\0offline", 14));
  EXPECT_EQ(bridge.CallReturning<std::optional<std::string>>("GetAdsId"), std::nullopt);
  EXPECT_FALSE(bridge.CallReturning<bool>("IsOnline"));
  // A call that wants no result logs its failure too, which is why the same line is expected
  // twice.
  bridge.Call("IsOnline");
  EXPECT_EQ(log.Tagged(),
            (std::vector<std::string>{
                "error Android call com.example.Bridge.GetAdsId failed: the scripted answer is not a text",
                std::string("error Android call com.example.Bridge.IsOnline failed: device\0offline", 69),
                std::string("error Android call com.example.Bridge.IsOnline failed: device\0offline", 69)}));
  // Three unscripted calls, five answered ones and three failed ones make 11.
  EXPECT_EQ(Side().Calls().size(), 11u) << "failed calls are recorded too";

  // Clears the answer as well as the failure: the result is the empty value again, not the earlier
  // true, and no fourth line is logged.
  Side().ClearScript("IsOnline");
  EXPECT_FALSE(bridge.CallReturning<bool>("IsOnline"));
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(AndroidTest, ScriptedCallbacksArriveAfterTheirFramesWithTheCallsArguments) {
  Receiver("Sdk", "sdk");
  // Placeholders are filled from the arguments of the call that triggers the callback. With the
  // single argument 9999 both {0} are replaced, while {1} has no argument and {x} is no index, so
  // both stay as text.
  Side().SendBackAfterCall("ShowInterAds", {"Sdk", "Note", "code {0} of {0}, {1} {x}", 3});
  Side().SendBackAfterCall("ShowInterAds", {"Sdk", "Note", std::nullopt, 0});
  Frames(1);
  // Called in frame 1, so the callback with delay 0 arrives in frame 2 and the one with delay 3 in
  // frame 4, although the latter was scripted first.
  bridge.Call("ShowInterAds", {std::int32_t{9999}});
  EXPECT_TRUE(journal.empty()) << "never inside the call";
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"sdk f2 <none>"})) << "a delay of 0 means the next frame";
  Frames(1);
  EXPECT_EQ(journal.size(), 1u);
  Frames(1);
  EXPECT_EQ(journal.back(), "sdk f4 code 9999 of 9999, {1} {x}");
  EXPECT_EQ(Side().PendingDeliveries(), 0u);

  // Scheduled in frame 4 without any call, so it arrives in frame 6.
  Side().DeliverAfterFrames(2, "Sdk", "Note", "later");
  Frames(2);
  EXPECT_EQ(journal.back(), "sdk f6 later");
}

TEST_F(AndroidTest, DeliveryReachesTheFirstLiveObjectAndContainsWhatACallbackRaises) {
  auto& first = Receiver("Sdk", "first");
  // A second recorder on the same object: both get each callback, while of two objects with one
  // name only the first live one does.
  Receiver("Sdk", "second").AddComponent<CallbackRecorder>(&journal, "second-b");
  Side().Deliver("Sdk", "Note", "one");
  Rt().GetScene().Destroy(first);
  Side().Deliver("Sdk", "Note", "two");  // a doomed object no longer receives
  // Both recorders throw and both errors are logged, so the first exception does not keep the
  // callback from the second component.
  Side().Deliver("Sdk", "Explode");
  Side().Deliver("Nobody", "Note", "x");
  Side().Deliver("Sdk", "Unknown", "x");
  EXPECT_EQ(journal, (std::vector<std::string>{"first f0 one", "second f0 two", "second-b f0 two"}));
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"error Explode: kaboom", "error Explode: kaboom",
                                                    "warn callback Note: no object named Nobody",
                                                    "warn callback Unknown: Sdk has no such method"}));
}

// The Android side's own frame work runs just before the deliveries; when it throws, that is logged
// and the deliveries due still arrive in that frame.
TEST_F(AndroidTest, FrameWorkThatThrowsLeavesTheDeliveriesOfItsFrame) {
  Receiver("Sdk", "sdk");
  // The journal entry is written before the throw, so its place ahead of the delivery shows the
  // order within the frame.
  Side().SetFrameWork([this] {
    journal.push_back("work f" + std::to_string(Rt().Frame()));
    throw std::runtime_error("the side is gone");
  });
  Side().DeliverAfterFrames(1, "Sdk", "Note", "due");
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"work f1", "sdk f1 due"}));
  EXPECT_EQ(log.Tagged(),
            std::vector<std::string>{"error the Android side's frame work failed: the side is gone"});
}

// Frame work may end itself or set another in its place; the new work runs from the next frame.
TEST_F(AndroidTest, FrameWorkThatEndsOrReplacesItselfKeepsWhatItSet) {
  int runs = 0;
  Side().SetFrameWork([this, &runs] {
    journal.push_back("first f" + std::to_string(Rt().Frame()));
    // Frame 1 raises the count to 1 and leaves the work in place; frame 2 raises it to 2 and goes
    // on to replace it.
    if (++runs < 2) return;
    Side().SetFrameWork([this] {
      journal.push_back("second f" + std::to_string(Rt().Frame()));
      // Empty work ends the series: the second work runs in frame 3 only, and frames 4 and 5 add
      // nothing.
      Side().SetFrameWork({});
    });
  });
  Frames(5);
  EXPECT_EQ(journal, (std::vector<std::string>{"first f1", "first f2", "second f3"}));
}

TEST_F(AndroidTest, AnswersFileIsAppliedWholeOrNotAtAll) {
  Receiver("TavroSdkHelper", "sdk");
  // The file's callbacks name a method but no object; the last argument says which object receives
  // them, so it has to match the receiver made above. An object as a result, as for
  // GetRemoteConfigBoolValue, holds answers by key.
  const auto problem = platform::LoadAndroidAnswers(Side(), R"({
    "results": {"IsOnline": true, "GetRectAdType": -2, "GetAdsId": null,
                "GetRemoteConfigBoolValue": {"show_open_ads": true}},
    "callbacks": {"ShowInterAds": [{"method": "Note", "argument": "{0}", "afterFrames": 2}]},
    "failures": {"OpenRate": "no store"}
  })",
                                                    "TavroSdkHelper");
  ASSERT_EQ(problem, std::nullopt);
  EXPECT_TRUE(bridge.CallReturning<bool>("IsOnline"));
  EXPECT_EQ(bridge.CallReturning<std::int32_t>("GetRectAdType"), -2);
  EXPECT_TRUE(bridge.CallReturning<bool>("GetRemoteConfigBoolValue", {std::string("show_open_ads")}));
  // A key the file does not list gives the empty value.
  EXPECT_FALSE(bridge.CallReturning<bool>("GetRemoteConfigBoolValue", {std::string("show_collap_ad")}));
  bridge.Call("OpenRate");
  EXPECT_EQ(log.Tagged().back(), "error Android call com.example.Bridge.OpenRate failed: no store");
  bridge.Call("ShowInterAds", {std::int32_t{1991}});
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"sdk f2 1991"}));

  // Each text breaks one rule, and the message names the member at fault. 2147483648 is one past
  // the largest 32-bit integer. A delay of 0 is refused in a file, though SendBackAfterCall takes
  // it. The last text has a valid result ahead of its bad member, which would turn IsOnline off if
  // results were applied as they are read.
  const struct {
    const char* json;
    const char* problem;
  } bad[] = {
      {"{", "not valid JSON"},
      {"[]", "the answers must be one JSON object"},
      {R"({"result": {}})", "unknown member \"result\""},
      {R"({"results": {"A": true, "B": 2147483648}})",
       "result of B is not a boolean, 32-bit integer, string, null or object"},
      {R"({"results": {"A": 1.5}})", "result of A is not a boolean, 32-bit integer, string, null or object"},
      {R"({"results": {"A": {"k": [1]}}})",
       "result of A for key k is not a boolean, 32-bit integer, string or null"},
      {R"({"callbacks": {"A": {"method": "M"}}})", "callbacks of A must be an array"},
      {R"({"callbacks": {"A": [{"argument": "x"}]}})", "a callback of A names no method"},
      {R"({"callbacks": {"A": [{"method": "M", "afterFrames": 0}]}})",
       "callback of A: bad member \"afterFrames\""},
      {R"({"callbacks": {"A": [{"method": "M", "delay": 3}]}})", "callback of A: bad member \"delay\""},
      {R"({"failures": {"A": false}})", "failure of A must be a string"},
      {R"({"results": {"IsOnline": false}, "failures": []})", "\"failures\" must be an object"},
  };
  for (const auto& c : bad) EXPECT_EQ(platform::LoadAndroidAnswers(Side(), c.json, "X"), c.problem) << c.json;
  const std::string deep = testing_support::NestedArrays(100'000);
  // The deep value stands once before and once after a valid result, so neither order may let that
  // result through.
  for (const std::string& text : {R"({"failures": {"A": )" + deep + R"(}, "results": {"IsOnline": false}})",
                                  R"({"results": {"IsOnline": false}, "failures": {"A": )" + deep + "}}"})
    EXPECT_EQ(platform::LoadAndroidAnswers(Side(), text, "X"), "nested deeper than 64 levels");
  // The document, "results" and "A" are three levels, so 61 arrays reach 64: the text is read and
  // then refused for the kind of its value. One array more makes 65, and nesting is the reason
  // given.
  EXPECT_EQ(platform::LoadAndroidAnswers(
                Side(), R"({"results": {"A": {"k": )" + testing_support::NestedArrays(61) + "}}}", "X"),
            "result of A for key k is not a boolean, 32-bit integer, string or null")
      << "64 levels are read";
  EXPECT_EQ(platform::LoadAndroidAnswers(
                Side(), R"({"results": {"A": {"k": )" + testing_support::NestedArrays(62) + "}}}", "X"),
            "nested deeper than 64 levels");
  // The object before the NUL is complete and valid, so accepting it would mean that the rest of
  // the text had been ignored.
  const std::string withNul = std::string(R"({"results": {"IsOnline": false}})") + '\0';
  EXPECT_EQ(platform::LoadAndroidAnswers(Side(), withNul, "X"), "not valid JSON");
  EXPECT_TRUE(bridge.CallReturning<bool>("IsOnline")) << "an invalid file changes nothing";
}

TEST_F(AndroidTest, LaunchLinkAndDeepLinkListeners) {
  EXPECT_EQ(platform::Application::LaunchLink(), std::nullopt);
  platform::Application::SetLaunchLink("app://x");
  EXPECT_EQ(platform::Application::LaunchLink(), "app://x");

  std::vector<std::string> seen;
  auto first =
      platform::Application::OnDeepLinkActivated([&](const std::string& url) { seen.push_back("a " + url); });
  // The returned handle is dropped here, yet the listener still hears both links; only Dispose, as
  // called on the first handle, ends a subscription.
  platform::Application::OnDeepLinkActivated([&](const std::string& url) { seen.push_back("b " + url); });
  platform::Application::ActivateDeepLink("app://1");
  first.Dispose();
  platform::Application::ActivateDeepLink("app://2");
  EXPECT_EQ(seen, (std::vector<std::string>{"a app://1", "b app://1", "b app://2"}));
}

}  // namespace
