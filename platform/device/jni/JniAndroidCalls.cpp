#include "platform/device/jni/JniAndroidCalls.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/core/TextError.h"
#include "platform/device/jni/JavaVm.h"
#include "platform/device/jni/JniText.h"

namespace platform::jni {
namespace {

// Pops the call's local frame on every way out, freeing each local reference made inside it.
class LocalFrame {
 public:
  // The request is capped at 65536 before the cast, so a huge count cannot overflow jint. When the
  // push fails the constructor throws and the destructor does not run, so no frame is popped that
  // was never pushed.
  LocalFrame(JNIEnv* env, std::size_t references) : env_(env) {
    if (env_->PushLocalFrame(static_cast<jint>(std::min<std::size_t>(references, 1 << 16))) != JNI_OK) {
      const auto problem = TakePendingException(env_);
      throw AndroidCallError("no room for the call's local references: " + problem.value_or("out of memory"));
    }
  }
  ~LocalFrame() { env_->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
};

// FindClass wants slashes: platform.device.NamedCallbacks becomes platform/device/NamedCallbacks.
std::string SlashedName(std::string_view qualifiedName) {
  std::string name(qualifiedName);
  std::replace(name.begin(), name.end(), '.', '/');
  return name;
}

// Never returns. `what` is used only when no Java exception is pending; otherwise the exception's
// own description is the message.
void ThrowPending(JNIEnv* env, std::string_view what) {
  const auto problem = TakePendingException(env);
  throw AndroidCallError(problem ? *problem : std::string(what));
}

// Where the native entry hands what it receives; the latest JniAndroidCalls's sink, as the entry is
// the class's one.
std::atomic<SentCallbackSink> sentCallbackSink{&SentCallbacks::Send};

// Leaves a java.lang.IllegalStateException with `message` pending for the Java caller; a message that
// cannot be built gives a shorter one.
template <class Message>
void ThrowToJava(JNIEnv* env, const Message& message) noexcept {
  const jclass type = env->FindClass("java/lang/IllegalStateException");
  if (type == nullptr) return;  // FindClass left its own exception
  try {
    env->ThrowNew(type, message().c_str());
  } catch (...) {
    env->ThrowNew(type, "a callback could not be sent");
  }
  env->DeleteLocalRef(type);
}

// The native entry of kNamedCallbacksClass. It runs on whichever Java thread sends, so it only
// converts the texts and queues them: delivery is the main thread's. A C++ exception must not cross
// the Java frames: what the conversion or the queue throws reaches the sender as its own.
void JNICALL SendNamedCallback(JNIEnv* env, jclass, jstring objectName, jstring methodName, jstring text) {
  std::string method;
  try {
    method = TextOf(env, methodName).value_or("");
    SentCallback callback;
    callback.object = TextOf(env, objectName).value_or("");
    callback.method = method;
    callback.argument = TextOf(env, text);
    sentCallbackSink.load()(std::move(callback));
  } catch (const std::exception& e) {
    ThrowToJava(env, [&] { return "callback " + method + ": " + ErrorText(e); });
  } catch (...) {
    ThrowToJava(env, [&] { return "callback " + method + ": unknown error"; });
  }
}

// Makes SendNamedCallback the native Send of kNamedCallbacksClass.
void RegisterNamedCallbackEntry(JNIEnv* env) {
  const LocalFrame frame(env, 4);
  const jclass receiver = env->FindClass(SlashedName(kNamedCallbacksClass).c_str());
  if (receiver == nullptr) ThrowPending(env, "no class " + std::string(kNamedCallbacksClass));
  char name[] = "Send";
  char signature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
  const JNINativeMethod method{name, signature, reinterpret_cast<void*>(&SendNamedCallback)};
  if (env->RegisterNatives(receiver, &method, 1) != JNI_OK)
    ThrowPending(env, "cannot register " + std::string(kNamedCallbacksClass) + ".Send");
}

}  // namespace

// The arguments {"a", int32 3} with the kind Bool give (Ljava/lang/String;I)Z. Java overloads are
// told apart by this text, so an int32 never finds a method that takes a long.
std::string SignatureOf(const std::vector<JavaValue>& args, JavaResultKind kind) {
  struct Letter {
    // None has the type of a text, so passing null selects the same Java method as passing a
    // string.
    const char* operator()(std::monostate) const { return "Ljava/lang/String;"; }
    const char* operator()(const std::string&) const { return "Ljava/lang/String;"; }
    const char* operator()(std::int32_t) const { return "I"; }
    const char* operator()(std::int64_t) const { return "J"; }
    const char* operator()(bool) const { return "Z"; }
  };
  std::string signature = "(";
  for (const auto& arg : args) signature += std::visit(Letter{}, arg);
  signature += ')';
  switch (kind) {
    case JavaResultKind::None:
      signature += 'V';
      break;
    case JavaResultKind::Bool:
      signature += 'Z';
      break;
    case JavaResultKind::Int:
      signature += 'I';
      break;
    case JavaResultKind::Text:
      signature += "Ljava/lang/String;";
      break;
  }
  return signature;
}

std::optional<std::string> TakePendingException(JNIEnv* env) {
  if (env->ExceptionCheck() == JNI_FALSE) return std::nullopt;
  const jthrowable thrown = env->ExceptionOccurred();
  // Cleared before the lookups below, because JNI allows few calls while an exception is pending.
  // The local reference in `thrown` keeps the object for the toString call.
  env->ExceptionClear();
  std::optional<std::string> description;
  const jclass objectClass = env->FindClass("java/lang/Object");
  if (objectClass != nullptr) {
    // Looked up on Object, yet the call is virtual, so an exception's own toString is the one that
    // runs.
    const jmethodID toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
    if (toString != nullptr) {
      const auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
      if (env->ExceptionCheck() == JNI_FALSE) {
        description = TextOf(env, text);
        if (text != nullptr) env->DeleteLocalRef(text);
      }
    }
    env->DeleteLocalRef(objectClass);
  }
  // Drops whatever the lookups or toString itself threw, so the caller continues with nothing
  // pending. In that case, or when toString returns null, the fixed text below is the description.
  env->ExceptionClear();
  if (!description) description = "a Java exception that cannot describe itself";
  env->DeleteLocalRef(thrown);
  return description;
}

JniAndroidCalls::JniAndroidCalls(JavaVM* vm, const std::vector<std::string>& classes, SentCallbackSink sink)
    : vm_(vm), sink_(sink) {
  JNIEnv* env = ThreadEnv(vm_);
  // No destructor runs for a constructor that throws: what it holds by then is let go here.
  try {
    for (const auto& name : classes) ClassRef(env, name);
    RegisterNamedCallbackEntry(env);
  } catch (...) {
    ReleaseClasses(env);
    throw;
  }
  sentCallbackSink = sink_;
}

JniAndroidCalls::~JniAndroidCalls() {
  // The entry outlives this backend: it goes back to the queue unless a later backend took it over.
  SentCallbackSink mine = sink_;
  sentCallbackSink.compare_exchange_strong(mine, &SentCallbacks::Send);
  JNIEnv* env = nullptr;
  try {
    env = ThreadEnv(vm_);
  } catch (const std::exception&) {
    return;  // the VM is gone: so are the references
  }
  ReleaseClasses(env);
}

void JniAndroidCalls::ReleaseClasses(JNIEnv* env) {
  for (auto& [name, type] : classes_) env->DeleteGlobalRef(type);
  classes_.clear();
}

bool JniAndroidCalls::Holds(std::string_view qualifiedName) {
  const std::lock_guard lock(mutex_);
  return classes_.find(qualifiedName) != classes_.end();
}

// The returned reference belongs to the cache and stays valid until the destructor, so callers
// must not delete it. The mutex is not held during the JNI calls, so two threads may look up the
// same class at once; the insertion below settles which reference is kept.
jclass JniAndroidCalls::ClassRef(JNIEnv* env, const std::string& qualifiedName) {
  {
    const std::lock_guard lock(mutex_);
    if (const auto found = classes_.find(qualifiedName); found != classes_.end()) return found->second;
  }
  const jclass local = env->FindClass(SlashedName(qualifiedName).c_str());
  if (local == nullptr) ThrowPending(env, "no class " + qualifiedName);
  // A local reference would end with the current frame and is valid on one thread only, so the
  // cache needs a global one.
  const auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  if (global == nullptr) ThrowPending(env, "no room for a global reference");
  const std::lock_guard lock(mutex_);
  const auto [at, added] = classes_.emplace(qualifiedName, global);
  if (!added) env->DeleteGlobalRef(global);  // another thread found it first
  return at->second;
}

// The id stays valid because the cached global reference keeps its class loaded.
jmethodID JniAndroidCalls::StaticMethod(JNIEnv* env, jclass type, const std::string& className,
                                        const std::string& method, const std::string& signature) {
  // The class a.B with method f and signature ()V gives the key a.B, a line break, then f()V. The
  // break separates class from method, and the signature's opening bracket ends the method name.
  std::string key = className;
  key += '\n';
  key += method;
  key += signature;
  {
    const std::lock_guard lock(mutex_);
    if (const auto found = methods_.find(key); found != methods_.end()) return found->second;
  }
  const jmethodID id = env->GetStaticMethodID(type, method.c_str(), signature.c_str());
  if (id == nullptr) ThrowPending(env, "no static method " + method + signature);
  const std::lock_guard lock(mutex_);
  // If another thread stored the same key meanwhile, its entry stays; both ids name the same
  // method.
  methods_.emplace(std::move(key), id);
  return id;
}

// Neither cache lock is held while Java runs, so the called method may lead to another Serve call,
// on this thread or another.
JavaValue JniAndroidCalls::Serve(StaticCall call, JavaResultKind kind) {
  JNIEnv* env = nullptr;
  try {
    env = ThreadEnv(vm_);
  } catch (const std::exception& e) {
    throw AndroidCallError(e.what());
  }
  // Room for the class, each argument's string, the result and an exception's description.
  const LocalFrame frame(env, call.args.size() + 8);
  const jclass type = ClassRef(env, call.className);
  const jmethodID method = StaticMethod(env, type, call.className, call.method, SignatureOf(call.args, kind));

  std::vector<jvalue> args(call.args.size());
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    const JavaValue& arg = call.args[i];
    if (const auto* text = std::get_if<std::string>(&arg)) {
      args[i].l = NewJavaString(env, *text);
      if (args[i].l == nullptr) ThrowPending(env, "no room for a text argument");
    } else if (std::holds_alternative<std::monostate>(arg)) {
      args[i].l = nullptr;
    } else if (const auto* small = std::get_if<std::int32_t>(&arg)) {
      args[i].i = *small;
    } else if (const auto* wide = std::get_if<std::int64_t>(&arg)) {
      args[i].j = *wide;
    } else {
      args[i].z = std::get<bool>(arg) ? JNI_TRUE : JNI_FALSE;
    }
  }

  // Stays none for a call without a result and for a null String.
  JavaValue result = std::monostate{};
  switch (kind) {
    case JavaResultKind::None:
      env->CallStaticVoidMethodA(type, method, args.data());
      break;
    case JavaResultKind::Bool:
      result = env->CallStaticBooleanMethodA(type, method, args.data()) != JNI_FALSE;
      break;
    case JavaResultKind::Int:
      result = static_cast<std::int32_t>(env->CallStaticIntMethodA(type, method, args.data()));
      break;
    case JavaResultKind::Text: {
      const auto text = static_cast<jstring>(env->CallStaticObjectMethodA(type, method, args.data()));
      // TextOf makes JNI calls, which are not allowed with an exception pending. It copies the
      // characters, so the text outlives the frame.
      if (env->ExceptionCheck() == JNI_FALSE) {
        if (auto utf8 = TextOf(env, text)) result = std::move(*utf8);
      }
      break;
    }
  }
  // Comes before the return, because a result is meaningless when the Java method threw.
  if (const auto problem = TakePendingException(env)) throw AndroidCallError(*problem);
  return result;
}

}  // namespace platform::jni
