#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "JniFixture.h"
#include "platform/data/Utf8.h"
#include "platform/device/Android.h"

using platform::AndroidClass;
using platform::JavaResultKind;
using platform::JavaValue;

namespace {

class JniCallsTest : public testing_support::JniFixture {
 protected:
  AndroidClass side{TavroSdk::TavroConstants::ANDROID_BRIDGE_CLASS};
};

TEST(JniSignatureTest, TheSignatureFollowsTheKindsOfTheArgumentsAndOfTheResult) {
  using platform::jni::SignatureOf;
  EXPECT_EQ(SignatureOf({}, JavaResultKind::None), "()V");
  EXPECT_EQ(SignatureOf({}, JavaResultKind::Bool), "()Z");
  EXPECT_EQ(SignatureOf({}, JavaResultKind::Int), "()I");
  EXPECT_EQ(SignatureOf({}, JavaResultKind::Text), "()Ljava/lang/String;");
  EXPECT_EQ(SignatureOf({std::string("p"), std::int32_t{1}}, JavaResultKind::None), "(Ljava/lang/String;I)V");
  EXPECT_EQ(SignatureOf({std::monostate{}, std::int64_t{1}, true}, JavaResultKind::Int),
            "(Ljava/lang/String;JZ)I")
      << "a none text is still a String";
}

// The text a Java string carries back of each UTF-8 input: valid text byte for byte, each byte that
// does not begin a well-formed sequence as one U+FFFD, as the JSON writer reads it.
struct TextCase {
  const char* name;
  std::string sent;
  std::string received;
};

// U+FFFD in UTF-8. The "cut short" input of 4 bytes comes back as "ab" and two of these, 8 bytes
// in all.
const std::string kFffd = "\xef\xbf\xbd";

// Two spellings matter. The NUL case gives its length, 3, because a string built from the bare
// literal would end at the NUL. The stray byte is split from its "b" because a hex escape takes in
// every hex digit after it.
std::vector<TextCase> TextCases() {
  return {
      {"plain", "plain", "plain"},
      {"empty", "", ""},
      {"quotes and backslash", R"(say "hi" \ {0})", R"(say "hi" \ {0})"},
      {"line breaks and tab", "one\ntwo\r\nthree\tfour", "one\ntwo\r\nthree\tfour"},
      {"non-ASCII", "h\xc3\xa9 \xe4\xb8\xad \xd0\xb6", "h\xc3\xa9 \xe4\xb8\xad \xd0\xb6"},
      {"beyond the basic plane", "\xf0\x9f\x98\x80!", "\xf0\x9f\x98\x80!"},
      {"NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"stray byte",
       "a\xff"
       "b",
       "a" + kFffd + "b"},
      {"cut short", "ab\xe4\xb8", "ab" + kFffd + kFffd},
      {"encoded surrogate", "\xed\xa0\x80", kFffd + kFffd + kFffd},
      {"overlong", "\xc0\xaf", kFffd + kFffd},
  };
}

// JNI's own modified UTF-8 writes NUL and characters beyond the basic plane differently from
// standard UTF-8, so handing these bytes straight to NewStringUTF would not carry those cases
// correctly.
TEST_F(JniCallsTest, TextsCrossToJavaAndBackAsTheJsonRulesReadThem) {
  for (const auto& c : TextCases()) {
    // Leaves this case's call as the only one recorded, so that index 0 below is the right one.
    javaDouble->ClearCalls();
    side.Call("GetUserInfo", {c.sent});
    ASSERT_EQ(javaDouble->Calls().size(), 1u) << c.name;
    EXPECT_EQ(std::get<std::string>(javaDouble->Calls()[0].args[0]), c.received)
        << "as an argument: " << c.name;
    EXPECT_EQ(platform::WriteArguments(javaDouble->Calls()[0].args), platform::WriteArguments({c.sent}))
        << "the trace line is the stand-in's: " << c.name;

    javaDouble->Answer("GetAdsId", c.sent);
    EXPECT_EQ(side.CallReturning<std::optional<std::string>>("GetAdsId"), c.received)
        << "as a result: " << c.name;
  }
  side.Call("GetUserInfo", {std::monostate{}});
  EXPECT_EQ(javaDouble->Calls().back().args, std::vector<JavaValue>{std::monostate{}})
      << "none passes as null";
  javaDouble->Answer("GetAdsId", std::monostate{});
  EXPECT_EQ(side.CallReturning<std::optional<std::string>>("GetAdsId"), std::nullopt) << "null answers none";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JniCallsTest, IntegersAndBooleansKeepTheirKindsAndLimits) {
  // The minimum is a subtraction because C++ has no negative literals: 2147483648 alone does not
  // fit in 32 signed bits, nor 9223372036854775808 in 64.
  side.Call("ShowMRECT", {std::int32_t{-2147483647 - 1}});
  side.Call("OnNativeAdsPaid", {std::string("unit"), std::int64_t{-9223372036854775807 - 1}});
  side.Call("SetDebug", {false});
  // Variants are equal only when they hold the same alternative, so the right number in the wrong
  // integer type fails here.
  EXPECT_EQ(javaDouble->Calls()[0].args, std::vector<JavaValue>{std::int32_t{-2147483647 - 1}});
  EXPECT_EQ(javaDouble->Calls()[1].args,
            (std::vector<JavaValue>{std::string("unit"), std::int64_t{-9223372036854775807 - 1}}));
  EXPECT_EQ(javaDouble->Calls()[2].args, std::vector<JavaValue>{false});
  javaDouble->Answer("GetRectAdType", std::int32_t{2147483647});
  javaDouble->AnswerForKey("GetRemoteConfigBoolValue", "show_native_ads", true);
  EXPECT_EQ(side.CallReturning<std::int32_t>("GetRectAdType"), 2147483647);
  EXPECT_TRUE(side.CallReturning<bool>("GetRemoteConfigBoolValue", {std::string("show_native_ads")}));
  // Nothing is scripted for this key, so the result is false although the same method answers true
  // for the other key.
  EXPECT_FALSE(side.CallReturning<bool>("GetRemoteConfigBoolValue", {std::string("show_collap_ad")}));
}

TEST_F(JniCallsTest, AJavaExceptionBecomesTheErrorLineAndTheEmptyValue) {
  // The length 14 (6 + 1 + 7) keeps the NUL and the word after it, so the checks below also show
  // that the log carries the whole message.
  const std::string failure("device\0offline", 14);
  for (const char* method : {"IsOnline", "GetRectAdType", "GetAdsId", "Vibrate"})
    javaDouble->Fail(method, failure);
  // A number scripted for a method that returns a text: the mismatch is reported as a failed call,
  // like a Java exception.
  javaDouble->Answer("GetCurrentAccessToken", std::int32_t{3});
  // Each result kind has its own empty value: false, 0 or none. Vibrate returns nothing, so its
  // failure shows only in the log.
  EXPECT_FALSE(side.CallReturning<bool>("IsOnline"));
  EXPECT_EQ(side.CallReturning<std::int32_t>("GetRectAdType"), 0);
  EXPECT_EQ(side.CallReturning<std::optional<std::string>>("GetAdsId"), std::nullopt);
  side.Call("Vibrate");
  EXPECT_EQ(side.CallReturning<std::optional<std::string>>("GetCurrentAccessToken"), std::nullopt);
  const std::string prefix = "error Android call com.tavro.lib.AndroidBridge.";
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{
                              prefix + "IsOnline failed: " + failure,
                              prefix + "GetRectAdType failed: " + failure,
                              prefix + "GetAdsId failed: " + failure,
                              prefix + "Vibrate failed: " + failure,
                              prefix + "GetCurrentAccessToken failed: the scripted answer is not a text",
                          }));

  // Exceptions the VM itself raises: no such method (also a known name asked for another result
  // kind), no such class.
  log.Clear();
  side.Call("NoSuchMethod", {std::int32_t{1}});
  // Vibrate is found above when called without a result. Asking for a boolean changes the
  // signature to ()Z, under which the class has no such method.
  EXPECT_FALSE(side.CallReturning<bool>("Vibrate"));
  // The name has dots here, but JNI looks classes up with slashes, the form seen in the expected
  // message.
  EXPECT_FALSE(AndroidClass("com.tavro.lib.Missing").CallReturning<bool>("IsOnline"));
  ASSERT_EQ(log.Tagged().size(), 3u);
  EXPECT_EQ(log.Tagged()[0], prefix + "NoSuchMethod failed: java.lang.NoSuchMethodError: NoSuchMethod");
  EXPECT_EQ(
      log.Tagged()[1],
      prefix +
          "Vibrate failed: java.lang.NoSuchMethodError: static Lcom/tavro/lib/AndroidBridge;.Vibrate()Z");
  EXPECT_EQ(log.Tagged()[2],
            "error Android call com.tavro.lib.Missing.IsOnline failed: java.lang.NoClassDefFoundError: "
            "com/tavro/lib/Missing");

  // Each exception was cleared: the next call is served.
  javaDouble->ClearScript("IsOnline");
  // An exception still pending would spoil this call, since JNI permits only a few functions until
  // it is cleared.
  javaDouble->Answer("IsOnline", true);
  EXPECT_TRUE(side.CallReturning<bool>("IsOnline"));
}

TEST_F(JniCallsTest, AThreadTheVmDoesNotKnowIsAttachedForItsCalls) {
  javaDouble->AnswerForKey("GetRemoteConfigIntValue", "collaps_interval", std::int32_t{30});
  std::vector<std::int32_t> answers;
  jint before = JNI_OK;
  std::thread caller([&] {
    JNIEnv* env = nullptr;
    // GetEnv reports whether the thread is attached but does not attach it, so this records the
    // state before the first call.
    before = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    for (int i = 0; i < 3; ++i)
      answers.push_back(
          side.CallReturning<std::int32_t>("GetRemoteConfigIntValue", {std::string("collaps_interval")}));
  });
  // The other thread writes before and answers without a lock; joining it first makes reading them
  // here well defined.
  caller.join();
  EXPECT_EQ(before, JNI_EDETACHED);
  EXPECT_EQ(answers, (std::vector<std::int32_t>{30, 30, 30}));
  EXPECT_EQ(javaDouble->Calls().size(), 3u);
  EXPECT_TRUE(log.Lines().empty());
}

// Each call makes local references (the argument's string, the result's, the Java side's boxed
// arguments): over 100,000 calls any one left behind would pile up past the thread's capacity, which
// -Xcheck:jni reports (the fixture fails on it).
TEST_F(JniCallsTest, AHundredThousandCallsLeaveNoLocalReferenceBehind) {
  javaDouble->AnswerForKey("GetRemoteConfigStringValue", "k\xc3\xa9y", std::string("v\xf0\x9f\x98\x80"));
  javaDouble->Fail("OpenRate", "no store");
  const auto start = std::chrono::steady_clock::now();
  int answered = 0;
  for (int i = 0; i < 100000; ++i) {
    if (side.CallReturning<std::optional<std::string>>("GetRemoteConfigStringValue",
                                                       {std::string("k\xc3\xa9y")}) == "v\xf0\x9f\x98\x80")
      ++answered;
    // Runs for i = 0, 10, ... 99990, which is 10,000 failures with one error line each, the count
    // checked after the loop.
    if (i % 10 == 0) side.Call("OpenRate");  // the exception path too
    // Otherwise the record would grow to 110,000 calls.
    javaDouble->ClearCalls();
  }
  const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(answered, 100000);
  EXPECT_EQ(log.Lines().size(), 10000u);
  // Kept in the test report only; no limit is checked, so a slow machine cannot fail the test.
  RecordProperty("seconds", std::to_string(took));
}

// The check the fixture relies on is live in this VM: a native frame that keeps more local
// references than it asked room for (with the check's margin of 32) is reported.
TEST_F(JniCallsTest, TheJniCheckReportsLocalReferencesLeftBehind) {
  JNIEnv* env = platform::jni::ThreadEnv(vm);
  ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
  // 16 asked for plus the margin of 32 allows 48 references, and 60 strings exceed that by 12.
  // Forty would go unreported.
  for (int i = 0; i < 60; ++i) env->NewStringUTF("kept");
  // Releases all the strings at once, so nothing is left over for the rest of the thread's work.
  env->PopLocalFrame(nullptr);
  // Taking the output also removes it, which keeps this deliberate finding from failing the
  // fixture's teardown.
  const auto findings = platform::jni::JniCheckFindings(platform::jni::EmbeddedJavaVm::TakeOutput());
  ASSERT_FALSE(findings.empty());
  EXPECT_NE(findings.front().find("JNI local refs"), std::string::npos) << findings.front();
}

// A thread attached from native code on a phone sees only the system's classes: the classes named
// when the backend is made are found then, on the thread that makes it, and a first call from
// another thread finds nothing more.
TEST_F(JniCallsTest, TheClassesNamedAtTheStartAreFoundOnTheStartingThread) {
  const std::string bridge = TavroSdk::TavroConstants::ANDROID_BRIDGE_CLASS;
  const auto calls = std::make_shared<platform::jni::JniAndroidCalls>(vm, std::vector<std::string>{bridge});
  EXPECT_TRUE(calls->Holds(bridge));
  EXPECT_FALSE(calls->Holds(platform::jni::kAndroidDoubleClass)) << "only what was named";
  javaDouble->Answer("IsOnline", true);
  JavaValue answer;
  std::thread([&] { answer = calls->Serve({bridge, "IsOnline", {}}, JavaResultKind::Bool); }).join();
  EXPECT_EQ(answer, JavaValue{true});

  try {
    platform::jni::JniAndroidCalls missing(vm, {bridge, "com.tavro.lib.NoSuchBridge"});
    ADD_FAILURE() << "a missing class must stop the start";
  } catch (const platform::AndroidCallError& e) {
    EXPECT_NE(std::string(e.what()).find("com/tavro/lib/NoSuchBridge"), std::string::npos) << e.what();
  }
}

}  // namespace
