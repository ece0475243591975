#include "platform/device/jni/JavaDouble.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "platform/core/Runtime.h"
#include "platform/device/jni/JavaVm.h"
#include "platform/device/jni/JniText.h"

namespace platform::jni {
namespace {

// The double whose calls the native entry reports. Held while a call is reported, so the double
// cannot go away under it; recursive, as a report may lead to another call on the same thread.
std::recursive_mutex activeMutex;
// Null while no double is in place; Observed then converts the call and drops it.
JavaDouble* active = nullptr;

// The boxed argument as a value; null is a none text, and any other kind (which the Android side's
// methods never pass) reads as none too.
JavaValue ValueOf(JNIEnv* env, jobject arg) {
  if (arg == nullptr) return std::monostate{};
  const auto is = [&](const char* name) {
    const jclass type = env->FindClass(name);
    const bool answer = type != nullptr && env->IsInstanceOf(arg, type) == JNI_TRUE;
    if (type != nullptr) env->DeleteLocalRef(type);
    return answer;
  };
  // A method id is not a reference, so it stays usable after the class's local reference is
  // deleted.
  const auto unbox = [&](const char* name, const char* method, const char* signature) {
    const jclass type = env->FindClass(name);
    const jmethodID id = env->GetMethodID(type, method, signature);
    env->DeleteLocalRef(type);
    return id;
  };
  if (is("java/lang/String")) return TextOf(env, static_cast<jstring>(arg)).value_or("");
  if (is("java/lang/Integer"))
    return static_cast<std::int32_t>(env->CallIntMethod(arg, unbox("java/lang/Integer", "intValue", "()I")));
  if (is("java/lang/Long"))
    return static_cast<std::int64_t>(env->CallLongMethod(arg, unbox("java/lang/Long", "longValue", "()J")));
  if (is("java/lang/Boolean"))
    return env->CallBooleanMethod(arg, unbox("java/lang/Boolean", "booleanValue", "()Z")) != JNI_FALSE;
  return std::monostate{};
}

// Runs on the Java thread that made the call. A null array counts as no arguments and a null
// method name as an empty text. With the array {Integer 3, null}, call.args becomes {int32 3,
// none}.
void JNICALL Observed(JNIEnv* env, jclass, jstring method, jobjectArray args) {
  StaticCall call;
  call.method = TextOf(env, method).value_or("");
  const jsize count = args == nullptr ? 0 : env->GetArrayLength(args);
  for (jsize i = 0; i < count; ++i) {
    const jobject arg = env->GetObjectArrayElement(args, i);
    call.args.push_back(ValueOf(env, arg));
    if (env->ExceptionCheck() == JNI_TRUE) return;  // it reaches the Java side's caller
    // Freed on each turn, so a long argument array does not fill the local reference table.
    if (arg != nullptr) env->DeleteLocalRef(arg);
  }
  // Taken only after the conversion, so the lock covers just the look at `active` and the report
  // itself.
  const std::lock_guard lock(activeMutex);
  if (active == nullptr) return;
  try {
    active->Observe(std::move(call));
  } catch (const std::exception& e) {
    // A C++ exception must not cross the Java frames: the Java side's caller gets it as its own.
    env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), e.what());
  }
}

// Answers 0 when no runtime is current, so the Java side can ask at any time.
jlong JNICALL HostFrame(JNIEnv*, jclass) {
  return Runtime::HasCurrent() ? static_cast<jlong>(Runtime::Current().Frame()) : 0;
}

// Turns a missing text into a none value, which Serve passes as a null String. An empty text stays
// an empty String.
JavaValue Text(const std::optional<std::string>& text) {
  if (text) return *text;
  return std::monostate{};
}

// The double's answer method for a value: AnswerBool, AnswerInt, AnswerLong or AnswerText.
std::string AnswerMethod(const JavaValue& value) {
  struct Name {
    std::string operator()(std::monostate) const { return "AnswerText"; }
    std::string operator()(const std::string&) const { return "AnswerText"; }
    std::string operator()(std::int32_t) const { return "AnswerInt"; }
    std::string operator()(std::int64_t) const { return "AnswerLong"; }
    std::string operator()(bool) const { return "AnswerBool"; }
  };
  return std::visit(Name{}, value);
}

}  // namespace

// Throws AndroidCallError when the Java class is missing or refuses its native methods. `active`
// is still untouched at that point, so it never points at a half-built double.
JavaDouble::JavaDouble(std::shared_ptr<JniAndroidCalls> calls, std::string className)
    : jni_(std::move(calls)), className_(std::move(className)) {
  JNIEnv* env = ThreadEnv(jni_->Vm());
  if (env->PushLocalFrame(4) != JNI_OK)
    throw AndroidCallError(TakePendingException(env).value_or("out of memory"));
  std::string slashed = kAndroidDoubleClass;
  std::replace(slashed.begin(), slashed.end(), '.', '/');
  const jclass type = env->FindClass(slashed.c_str());
  // JNINativeMethod takes non-const char pointers, hence local arrays rather than string literals.
  char observed[] = "Observed";
  char observedSignature[] = "(Ljava/lang/String;[Ljava/lang/Object;)V";
  char hostFrame[] = "HostFrame";
  char hostFrameSignature[] = "()J";
  const JNINativeMethod natives[] = {
      {observed, observedSignature, reinterpret_cast<void*>(&Observed)},
      {hostFrame, hostFrameSignature, reinterpret_cast<void*>(&HostFrame)},
  };
  const bool registered = type != nullptr && env->RegisterNatives(type, natives, 2) == JNI_OK;
  // The exception is taken before the frame is popped and before Control, since further JNI calls
  // need it cleared.
  const auto problem = TakePendingException(env);
  env->PopLocalFrame(nullptr);
  if (!registered) throw AndroidCallError(problem.value_or("cannot register the double's native methods"));
  // Comes before `active` is set: if the reset throws, this object is never published, and its
  // destructor would not run to withdraw it.
  Control("Reset", {});
  const std::lock_guard lock(activeMutex);
  active = this;
}

// Waits for a report in progress on another thread. The comparison leaves a newer double in place
// when that one has already taken over.
JavaDouble::~JavaDouble() {
  const std::lock_guard lock(activeMutex);
  if (active == this) active = nullptr;
}

// Serve derives the Java signature from the kinds held in `args`, so each caller must pass exactly
// the kinds that the Java method declares. A failure there surfaces as AndroidCallError.
void JavaDouble::Control(std::string method, std::vector<JavaValue> args) {
  jni_->Serve(StaticCall{kAndroidDoubleClass, std::move(method), std::move(args)}, JavaResultKind::None);
}

// The kind of `result` selects the Java method: Answer("f", int32 5) calls AnswerInt with the
// signature (Ljava/lang/String;I)V.
void JavaDouble::Answer(std::string method, JavaValue result) {
  Control(AnswerMethod(result), {std::move(method), result});
}

// Works as Answer does with the key added: a bool result goes to AnswerBoolForKey with
// (Ljava/lang/String;Ljava/lang/String;Z)V.
void JavaDouble::AnswerForKey(std::string method, std::string key, JavaValue result) {
  Control(AnswerMethod(result) + "ForKey", {std::move(method), std::move(key), result});
}

void JavaDouble::SendBackAfterCall(std::string method, ScriptedCallback callback) {
  Control("SendBackAfterCall", {std::move(method), callback.object, callback.method, Text(callback.argument),
                                std::int32_t{callback.afterFrames}});
}

void JavaDouble::Fail(std::string method, std::string error) {
  Control("Fail", {std::move(method), std::move(error)});
}

void JavaDouble::ClearScript(const std::string& method) { Control("ClearScript", {method}); }

// The cast selects the Java long parameter (J). Unlike HostFrame, this makes no check for a
// current runtime, so one must exist.
void JavaDouble::SendDue() { Control("SendDue", {static_cast<std::int64_t>(Runtime::Current().Frame())}); }

void JavaDouble::SendFromJavaThread(const std::string& object, const std::string& method,
                                    const std::optional<std::string>& text) {
  Control("SendFromThread", {object, method, Text(text)});
}

void JavaDouble::StartSending(const std::string& object, const std::string& method, const std::string& prefix,
                              std::int32_t count) {
  Control("StartSending", {object, method, prefix, count});
}

void JavaDouble::AwaitSending() { Control("AwaitSending", {}); }

void JavaDouble::Observe(StaticCall call) {
  call.className = className_;
  journal_.Add(std::move(call));
  if (observer_) observer_(journal_.Calls().back());
}

}  // namespace platform::jni
