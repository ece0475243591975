// The host's side of the Java double of an Android side (java/platform/device/AndroidDouble.java):
// it fills the double's answers table, sees each call the double receives, counts the double's
// delays in the runtime's frames, and has the double's own threads send callbacks.
#pragma once

#include <jni.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/Android.h"
#include "platform/device/jni/JniAndroidCalls.h"

namespace platform::jni {

inline constexpr const char* kAndroidDoubleClass = "platform.device.AndroidDouble";

// One at a time per process (the double's table is the class's own). Making one resets the double:
// no answers, no failures, no callbacks waiting. The double's calls are those of the Java side's
// class that hands them over (com.tavro.lib.AndroidBridge for the app); they are reported here, on
// the thread that made them, as the Java side received them, texts converted back to UTF-8.
// Every operation throws AndroidCallError when the double cannot be reached.
class JavaDouble final : public AndroidAnswers {
 public:
  // `className` is the Java side's class whose calls are recorded under that name.
  JavaDouble(std::shared_ptr<JniAndroidCalls> calls, std::string className);
  ~JavaDouble() override;
  JavaDouble(const JavaDouble&) = delete;
  JavaDouble& operator=(const JavaDouble&) = delete;

  void Answer(std::string method, JavaValue result) override;
  void AnswerForKey(std::string method, std::string key, JavaValue result) override;
  void SendBackAfterCall(std::string method, ScriptedCallback callback) override;
  void Fail(std::string method, std::string error) override;
  void ClearScript(const std::string& method) override;

  // The latest calls (CallJournal).
  const std::deque<StaticCall>& Calls() const { return journal_.Calls(); }
  void ClearCalls() { journal_.Clear(); }
  void SetCallObserver(std::function<void(const StaticCall&)> observer) { observer_ = std::move(observer); }

  // The double sends the scripted callbacks due by the current runtime's frame (AndroidSide's
  // frame work, so they are delivered in the same phase).
  void SendDue();
  // A thread of the double's own sends one callback through the native entry; returns once sent.
  void SendFromJavaThread(const std::string& object, const std::string& method,
                          const std::optional<std::string>& text);
  // A thread of the double's own starts sending `count` callbacks, prefix0, prefix1, ...; returns at
  // once. AwaitSending waits until every such thread is done.
  void StartSending(const std::string& object, const std::string& method, const std::string& prefix,
                    std::int32_t count);
  void AwaitSending();

  // For the native entries.
  void Observe(StaticCall call);

 private:
  void Control(std::string method, std::vector<JavaValue> args);

  std::shared_ptr<JniAndroidCalls> jni_;
  std::string className_;
  CallJournal journal_;
  std::function<void(const StaticCall&)> observer_;
};

}  // namespace platform::jni
