// A fresh runtime whose Android calls go through JNI to the Java double of the app's Android side,
// on the process's one Java VM, run with -Xcheck:jni: every test ends with no finding of those
// checks (a call with an exception pending or unchecked, a local reference left over, ...).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestRuntime.h"
#include "bridge/TavroConstants.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/device/Android.h"
#include "platform/device/jni/JavaDouble.h"
#include "platform/device/jni/JavaVm.h"
#include "platform/device/jni/JniAndroidCalls.h"

namespace testing_support {

// The player's VM with -Xcheck:jni, as the player's runs on it in these tests start it.
inline JavaVM* TestJavaVm() {
  platform::jni::EmbeddedJavaVm::CaptureOutput();
  return platform::jni::EmbeddedJavaVm::Start(platform::jni::DesktopJavaVmSettings({"-Xcheck:jni"}));
}

class JniFixture : public RuntimeFixture {
 protected:
  JniFixture() {
    vm = TestJavaVm();
    jni = std::make_shared<platform::jni::JniAndroidCalls>(
        vm, std::vector<std::string>{TavroSdk::TavroConstants::ANDROID_BRIDGE_CLASS});
    javaDouble =
        std::make_unique<platform::jni::JavaDouble>(jni, TavroSdk::TavroConstants::ANDROID_BRIDGE_CLASS);
    platform::SentCallbacks::TakeAll();
    OnJni();
    Rt().Facility<platform::AndroidSide>().SetFrameWork([this] { javaDouble->SendDue(); });
    platform::jni::EmbeddedJavaVm::TakeOutput();
  }
  void TearDown() override {
    const auto findings = platform::jni::JniCheckFindings(platform::jni::EmbeddedJavaVm::TakeOutput());
    EXPECT_TRUE(findings.empty()) << "-Xcheck:jni: " << findings.front();
    RuntimeFixture::TearDown();
  }

  void OnJni() { Rt().Facility<platform::AndroidCallRoute>().Use(jni); }
  void OnStandIn() { Rt().Facility<platform::AndroidCallRoute>().Use(nullptr); }
  platform::AndroidSide& StandIn() { return Rt().Facility<platform::AndroidSide>(); }

  JavaVM* vm = nullptr;
  std::shared_ptr<platform::jni::JniAndroidCalls> jni;
  std::unique_ptr<platform::jni::JavaDouble> javaDouble;
};

// Writes each named callback it receives as "f<frame> <method> <text>", and whether it came in the
// main-thread phase on the test's own thread.
class CallbackJournal : public platform::Component {
 public:
  explicit CallbackJournal(std::vector<std::string>* journal) : journal_(journal) {}
  bool OnNamedCallback(std::string_view method, const std::optional<std::string>& argument) override {
    auto& rt = platform::Runtime::Current();
    if (!rt.InPhase(platform::FramePhase::MainThreadPosts) || std::this_thread::get_id() != mainThread_)
      offMain_ = true;
    journal_->push_back("f" + std::to_string(rt.Frame()) + " " + std::string(method) + " " +
                        argument.value_or("<none>"));
    return true;
  }
  bool OffMain() const { return offMain_; }

 private:
  std::vector<std::string>* journal_;
  std::thread::id mainThread_ = std::this_thread::get_id();
  bool offMain_ = false;
};

}  // namespace testing_support
