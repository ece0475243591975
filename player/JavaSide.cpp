#include "player/JavaSide.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "bridge/TavroConstants.h"
#include "platform/core/Runtime.h"
#include "platform/device/Android.h"
#include "platform/device/jni/JavaDouble.h"
#include "platform/device/jni/JavaVm.h"
#include "platform/device/jni/JniAndroidCalls.h"
#include "player/AndroidSideDouble.h"

namespace player {
namespace {

// The double is built on `calls` and declared after it, so it is destroyed first.
struct JavaSide {
  std::shared_ptr<platform::jni::JniAndroidCalls> calls;
  std::unique_ptr<platform::jni::JavaDouble> javaDouble;
};

}  // namespace

std::optional<std::string> UseJavaSide(const std::vector<std::string>& jvmOptions, Trace& trace) {
  auto settings = platform::jni::DesktopJavaVmSettings(jvmOptions);
  // A VM that refuses to start ends the process from inside its own start: the player then ends with
  // the status of a VM that cannot start at all, on standard error, as the caller's stream cannot be
  // reached from there.
  settings.refusedStart = [&trace](const std::string& reason) {
    trace.Flush();
    std::fprintf(stderr, "the Java side cannot start: %s\n", reason.c_str());
    return 2;
  };
  auto side = std::make_shared<JavaSide>();
  try {
    JavaVM* vm = platform::jni::EmbeddedJavaVm::Start(settings);
    // Found here, on the main thread, as a phone requires: its calls may come from any thread.
    side->calls = std::make_shared<platform::jni::JniAndroidCalls>(
        vm, std::vector<std::string>{TavroSdk::TavroConstants::ANDROID_BRIDGE_CLASS});
    side->javaDouble = std::make_unique<platform::jni::JavaDouble>(
        side->calls, TavroSdk::TavroConstants::ANDROID_BRIDGE_CLASS);
  } catch (const std::exception& e) {
    return std::string("the Java side cannot start: ") + e.what();
  }

  // What an earlier session's Android side sent but no frame delivered is not this session's.
  platform::SentCallbacks::TakeAll();
  auto& runtime = platform::Runtime::Current();
  runtime.Facility<platform::AndroidCallRoute>().Use(side->calls);
  platform::jni::JavaDouble* javaDouble = side->javaDouble.get();
  auto& stand = runtime.Facility<platform::AndroidSide>();
  stand.SetFrameWork([javaDouble] { javaDouble->SendDue(); });
  javaDouble->SetCallObserver([&trace](const platform::StaticCall& call) {
    trace.Line("android", call.method + " " + platform::WriteArguments(call.args));
  });
  auto& route = runtime.Facility<AndroidSideDouble>();
  route.answers = javaDouble;
  route.sendCallback = [javaDouble, &stand](const std::string& object, const std::string& method,
                                            const std::optional<std::string>& text) {
    javaDouble->SendFromJavaThread(object, method, text);
    stand.DeliverSent();
  };
  route.keepAlive = side;
  return std::nullopt;
}

}  // namespace player
