// The Android call facility over JNI: each static call finds the Java class by its qualified name
// and its static method by name and a signature made from the kinds of the arguments and of the
// result, and calls it; and the native entry through which the Java side sends named callbacks.
#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Android.h"

namespace platform::jni {

// The JNI signature of a static method taking `args` and answering `kind`: a text or none as
// java.lang.String, a 32-bit integer as int, a 64-bit integer as long, a boolean as boolean; no
// result as void. For example (Ljava/lang/String;I)V, ()Z, (Ljava/lang/String;)J.
std::string SignatureOf(const std::vector<JavaValue>& args, JavaResultKind kind);

// The Java class whose native method the Java side calls with an object name, a method name and a
// text (a null text is none):  static native void Send(String objectName, String methodName, String text)
inline constexpr const char* kNamedCallbacksClass = "platform.device.NamedCallbacks";

// Where the native entry of kNamedCallbacksClass hands what the Java side sends, on the sending
// thread: SentCallbacks::Send, for the main thread to deliver.
using SentCallbackSink = void (*)(SentCallback);

// Serves the calls of AndroidClass on a Java VM. Each class is found once and held by a global
// reference, each method id is kept per class, name and signature. Every call runs in its own local
// frame, so no local reference outlives it. A Java exception left by a call (or an unknown class or
// method) is described (its toString) into the AndroidCallError and cleared. A null string result
// is none. Calls may come from any thread; a thread the VM does not know is attached for them.
// On a phone a thread attached from native code sees only the system's classes, so the app's
// classes are found when this is made, on the thread that starts the VM (the main thread); a class
// not named then is found on its first call (here the system class loader sees the class path from
// every thread).
class JniAndroidCalls final : public AndroidCalls {
 public:
  // Finds `classes` (qualified names) on this thread and registers the native entry of
  // kNamedCallbacksClass, which hands what the Java side sends to `sink`. A C++ exception there
  // reaches the sender as a Java exception, an error of that callback. Throws AndroidCallError
  // when one of those classes is missing.
  explicit JniAndroidCalls(JavaVM* vm, const std::vector<std::string>& classes = {},
                           SentCallbackSink sink = &SentCallbacks::Send);
  ~JniAndroidCalls() override;
  JniAndroidCalls(const JniAndroidCalls&) = delete;
  JniAndroidCalls& operator=(const JniAndroidCalls&) = delete;

  JavaValue Serve(StaticCall call, JavaResultKind kind) override;

  JavaVM* Vm() const { return vm_; }
  // Whether the class is found and held, so its calls find nothing more.
  bool Holds(std::string_view qualifiedName);

 private:
  jclass ClassRef(JNIEnv* env, const std::string& qualifiedName);
  void ReleaseClasses(JNIEnv* env);
  jmethodID StaticMethod(JNIEnv* env, jclass type, const std::string& className, const std::string& method,
                         const std::string& signature);

  JavaVM* vm_;
  SentCallbackSink sink_;
  std::mutex mutex_;  // guards the two caches
  std::map<std::string, jclass, std::less<>> classes_;
  std::map<std::string, jmethodID, std::less<>> methods_;
};

// Describes and clears the pending Java exception: its toString(), or its class name when that
// fails too. Answers none when no exception is pending.
std::optional<std::string> TakePendingException(JNIEnv* env);

}  // namespace platform::jni
