#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "JniFixture.h"
#include "platform/device/AndroidAnswersFile.h"

using testing_support::CallbackJournal;

namespace {

class JniCallbacksTest : public testing_support::JniFixture {
 protected:
  // The object's name is the address a callback is sent to, so it must match the sender's first
  // argument. Receivers made here share one journal, which keeps the order of arrival across
  // objects.
  CallbackJournal& Receiver(const std::string& name) {
    return Rt().GetScene().CreateObject(name).AddComponent<CallbackJournal>(&journal);
  }
  std::vector<std::string> journal;
};

TEST_F(JniCallbacksTest, ACallbackSentBetweenFramesArrivesInTheNextMainThreadPhase) {
  auto& receiver = Receiver("Sdk");
  Frames(2);
  javaDouble->SendFromJavaThread("Sdk", "Note", "first");
  javaDouble->SendFromJavaThread("Sdk", "Note", std::nullopt);
  javaDouble->SendFromJavaThread("Nobody", "Note", "lost");
  EXPECT_TRUE(journal.empty()) << "never before the main thread's phase";
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"f3 Note first", "f3 Note <none>"}));
  EXPECT_FALSE(receiver.OffMain());
  EXPECT_EQ(log.Tagged(), std::vector<std::string>{"warn callback Note: no object named Nobody"});
}

// A callback that makes the Android side send another: the new one waits for the next frame.
class Echoing : public platform::Component {
 public:
  Echoing(platform::jni::JavaDouble* javaDouble, std::vector<std::string>* journal)
      : double_(javaDouble), journal_(journal) {}
  bool OnNamedCallback(std::string_view method, const std::optional<std::string>& argument) override {
    journal_->push_back("f" + std::to_string(platform::Runtime::Current().Frame()) + " " +
                        argument.value_or(""));
    // Sent while callbacks are being delivered. Were it delivered in the same phase, two objects
    // answering each other could keep a frame from ever ending.
    if (method == "Ping") double_->SendFromJavaThread("Echo", "Pong", "pong");
    return true;
  }

 private:
  platform::jni::JavaDouble* double_;
  std::vector<std::string>* journal_;
};

TEST_F(JniCallbacksTest, WhatADeliveredCallbackSendsWaitsForTheNextFrame) {
  Rt().GetScene().CreateObject("Echo").AddComponent<Echoing>(javaDouble.get(), &journal);
  javaDouble->SendFromJavaThread("Echo", "Ping", "ping");
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"f1 ping", "f2 pong"}));
}

TEST_F(JniCallbacksTest, ManyCallbacksFromAnotherJavaThreadArriveOnTheMainThreadInTheOrderSent) {
  auto& receiver = Receiver("Sdk");
  constexpr int kCount = 2000;
  javaDouble->StartSending("Sdk", "Note", "m", kCount);
  // Frames run while the Java thread sends: each frame delivers what had arrived by its phase.
  for (int i = 0; i < 200 && journal.size() < kCount; ++i) Frames(1);
  // The loop can reach its limit of 200 frames with the sender still running. Waiting for the
  // sender and then running one more frame delivers the rest before the count is checked.
  javaDouble->AwaitSending();
  Frames(1);
  ASSERT_EQ(journal.size(), static_cast<std::size_t>(kCount));
  std::int64_t lastFrame = 0;
  for (int i = 0; i < kCount; ++i) {
    const auto& entry = journal[static_cast<std::size_t>(i)];
    // In "f12 Note m7" the space is at index 3, so substr(1, 2) gives frame 12 and the part after
    // the space is "Note m7".
    const auto space = entry.find(' ');
    const std::int64_t frame = std::stoll(entry.substr(1, space - 1));
    EXPECT_GE(frame, lastFrame);
    lastFrame = frame;
    EXPECT_EQ(entry.substr(space + 1), "Note m" + std::to_string(i));
  }
  EXPECT_FALSE(receiver.OffMain());
}

// The same answers file on both backends: the Java double's delays count in the same frames and
// its "{N}" fill in the same arguments as the stand-in's.
TEST_F(JniCallbacksTest, ScriptedCallbacksArriveInTheSameFramesOnBothBackends) {
  // An entry without "object" goes to the default receiver given to LoadAndroidAnswers, and one
  // without "afterFrames" arrives on the next frame.
  const char* answers = R"({"callbacks": {
      "ShowInterAds": [{"method": "OnShowInterAds", "argument": "{0}", "afterFrames": 3},
                       {"method": "Note", "object": "Other", "argument": "code {0} {1} {x}"}],
      "ShowOpenAppAds": [{"method": "AOADisplayed", "argument": "", "afterFrames": 2},
                         {"method": "AOAHidden", "afterFrames": 2}]}})";
  Receiver("TavroSdkHelper");
  Receiver("Other");
  platform::AndroidClass side(TavroSdk::TavroConstants::ANDROID_BRIDGE_CLASS);
  const auto run = [&] {
    journal.clear();
    const std::int64_t start = Rt().Frame();
    side.Call("ShowInterAds", {std::int32_t{9999}});
    Frames(1);
    // Delays count from the call, here one frame after the start: 2 frames lead to +3, the same
    // frame as the first call's 3-frame callback, and the -5 call's 3 frames lead to +4.
    side.Call("ShowOpenAppAds");
    side.Call("ShowInterAds", {std::int32_t{-5}});
    Frames(5);
    // The second run starts on a later frame, so raw numbers could not match. With a start of 12,
    // "f15 Note" becomes "+3 Note".
    for (auto& entry : journal) {  // frames counted from the run's start
      const auto space = entry.find(' ');
      entry = "+" + std::to_string(std::stoll(entry.substr(1, space - 1)) - start) + entry.substr(space);
    }
    return journal;
  };
  ASSERT_EQ(platform::LoadAndroidAnswers(StandIn(), answers, "TavroSdkHelper"), std::nullopt);
  // The fixture starts with calls going through JNI, so the route is switched for this run and
  // switched back for the next.
  OnStandIn();
  const auto standIn = run();
  ASSERT_EQ(platform::LoadAndroidAnswers(*javaDouble, answers, "TavroSdkHelper"), std::nullopt);
  OnJni();
  const auto onJava = run();
  EXPECT_EQ(onJava, standIn);
  // {0} takes the call's one argument; {1} has none to take and {x} is no number, so both stay as
  // written. Within +3, the callback of the earlier call comes first.
  EXPECT_EQ(onJava, (std::vector<std::string>{"+1 Note code 9999 {1} {x}", "+2 Note code -5 {1} {x}",
                                              "+3 OnShowInterAds 9999", "+3 AOADisplayed ",
                                              "+3 AOAHidden <none>", "+4 OnShowInterAds -5"}));
}

// What the native entry throws stays on the native side: the sender gets it as a Java exception
// naming the callback, and the entry goes back to the queue when that backend goes.
TEST_F(JniCallbacksTest, WhatTheQueueThrowsReachesTheSenderAsAnErrorOfThatCallback) {
  const platform::StaticCall send{platform::jni::kNamedCallbacksClass, "Send", {"Sdk", "Note", "lost"}};
  {
    platform::jni::JniAndroidCalls refusing(
        vm, {}, [](platform::SentCallback) { throw std::runtime_error("the queue is full"); });
    try {
      refusing.Serve(send, platform::JavaResultKind::None);
      ADD_FAILURE() << "the sender must learn that the callback was not sent";
    } catch (const platform::AndroidCallError& e) {
      EXPECT_STREQ(e.what(), "java.lang.IllegalStateException: callback Note: the queue is full");
    }
  }
  auto& receiver = Receiver("Sdk");
  jni->Serve({send.className, send.method, {"Sdk", "Note", "kept"}}, platform::JavaResultKind::None);
  Frames(1);
  EXPECT_EQ(journal, std::vector<std::string>{"f1 Note kept"});
  EXPECT_FALSE(receiver.OffMain());
}

// A callback the queue refuses is reported once the others due in its frame have been sent.
TEST_F(JniCallbacksTest, ARefusedScriptedCallbackLeavesTheOthersOfItsFrame) {
  const platform::jni::JniAndroidCalls refusing(vm, {}, [](platform::SentCallback callback) {
    if (callback.method == "Refused") throw std::runtime_error("the queue is full");
    platform::SentCallbacks::Send(std::move(callback));
  });
  Receiver("Sdk");
  javaDouble->SendBackAfterCall("ShowInterAds", {"Sdk", "Refused", "one", 1});
  javaDouble->SendBackAfterCall("ShowInterAds", {"Sdk", "Kept", "two", 1});
  platform::AndroidClass(TavroSdk::TavroConstants::ANDROID_BRIDGE_CLASS).Call("ShowInterAds");
  Frames(2);
  EXPECT_EQ(journal, std::vector<std::string>{"f1 Kept two"});
  EXPECT_EQ(log.Tagged(), std::vector<std::string>{"error the Android side's frame work failed: "
                                                   "java.lang.IllegalStateException: callback Refused: "
                                                   "the queue is full"});
}

}  // namespace
