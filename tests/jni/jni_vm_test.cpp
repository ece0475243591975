#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JniFixture.h"

namespace {

using platform::jni::EmbeddedJavaVm;

// A native frame that keeps more local references than it asked room for: -Xcheck:jni prints a
// warning of several lines.
void MakeTheJniCheckPrint(JavaVM* vm) {
  JNIEnv* env = platform::jni::ThreadEnv(vm);
  ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
  for (int i = 0; i < 60; ++i) env->NewStringUTF("kept");
  env->PopLocalFrame(nullptr);
}

TEST(JavaVmOutputTest, ACaptureKeepsAtMostItsLimitAndSaysHowMuchItDropped) {
  JavaVM* vm = testing_support::TestJavaVm();
  EmbeddedJavaVm::TakeOutput();
  MakeTheJniCheckPrint(vm);
  const std::string whole = EmbeddedJavaVm::TakeOutput();
  ASSERT_GT(whole.size(), 40u) << whole;

  EmbeddedJavaVm::CaptureOutput(40);
  MakeTheJniCheckPrint(vm);
  const std::string capped = EmbeddedJavaVm::TakeOutput();
  EmbeddedJavaVm::CaptureOutput();
  EXPECT_EQ(capped, whole.substr(0, 40) + "[" + std::to_string(whole.size() - 40) +
                        " more bytes of the Java VM's output were dropped]\n");
  EXPECT_EQ(EmbeddedJavaVm::TakeOutput(), "") << "a take starts the count again";
}

TEST(JavaVmOutputTest, OutputThatACaptureDroppedCountsAsAJniCheckFinding) {
  JavaVM* vm = testing_support::TestJavaVm();
  EmbeddedJavaVm::TakeOutput();
  EmbeddedJavaVm::CaptureOutput(0);
  MakeTheJniCheckPrint(vm);
  const std::string dropped = EmbeddedJavaVm::TakeOutput();
  EmbeddedJavaVm::CaptureOutput();
  const auto findings = platform::jni::JniCheckFindings(dropped);
  ASSERT_EQ(findings.size(), 1u) << dropped;
  EXPECT_TRUE(findings.front().ends_with(" more bytes of the Java VM's output were dropped]")) << dropped;
}

TEST(JavaVmStartTest, TheReasonOfARefusalIsWhatTheVmSaidLast) {
  struct Case {
    std::string printed;
    std::string reason;
  };
  const std::vector<Case> cases{
      {"Error occurred during initialization of VM\nToo small maximum heap\n", "Too small maximum heap"},
      {"[0.001s][info][gc] Using Serial\nError occurred during initialization of VM\r\n"
       "Could not reserve enough space\r\n\nfor the heap\n",
       "Could not reserve enough space; for the heap"},
      {"Unrecognized option: -Xfoo\n", "Unrecognized option: -Xfoo"},
      {"Unrecognized VM option 'NoSuchFlag'\n[0.002s][debug][os] cleaning up\n\n",
       "Unrecognized VM option 'NoSuchFlag'"},
      {"[0.002s][info][os] only logging\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::jni::StartRefusal(c.printed), c.reason) << c.printed;
}

}  // namespace
