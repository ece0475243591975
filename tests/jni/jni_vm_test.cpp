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

}  // namespace
