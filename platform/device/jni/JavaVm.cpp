#include "platform/device/jni/JavaVm.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace platform::jni {
namespace {

struct VmState {
  std::mutex mutex;
  JavaVM* vm = nullptr;
  JavaVmSettings settings;
  std::string output;
  bool echo = true;
};

VmState& State() {
  static VmState state;
  return state;
}

// The VM prints through this hook instead of its own writes to standard output, -Xcheck:jni's
// warnings included; it may call from any of its threads.
jint JNICALL CaptureOutput(FILE* stream, const char* format, va_list args) {
  va_list again;
  va_copy(again, args);
  char small[512];
  const int length = std::vsnprintf(small, sizeof small, format, args);
  std::string text;
  if (length >= 0 && static_cast<std::size_t>(length) < sizeof small) {
    text.assign(small, static_cast<std::size_t>(length));
  } else if (length >= 0) {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(again);
  auto& state = State();
  const std::lock_guard lock(state.mutex);
  state.output += text;
  if (state.echo) std::fputs(text.c_str(), stream == stdout ? stderr : stream);
  return static_cast<jint>(text.size());
}

bool SameSettings(const JavaVmSettings& a, const JavaVmSettings& b) {
  return a.classPath == b.classPath && a.options == b.options;
}

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

CreateJavaVm LoadCreateFunction() {
  // The configured library unless the environment names another JDK's.
  const char* path = std::getenv("PRANK_LIBJVM");
#ifdef PRANK_LIBJVM_PATH
  if (path == nullptr || *path == '\0') path = PRANK_LIBJVM_PATH;
#endif
  if (path == nullptr || *path == '\0')
    throw std::runtime_error(
        "no libjvm.so is configured: set PRANK_LIBJVM to the JDK's lib/server/libjvm.so");
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) throw std::runtime_error(std::string("cannot load the Java VM: ") + dlerror());
  void* symbol = dlsym(library, "JNI_CreateJavaVM");
  if (symbol == nullptr) throw std::runtime_error(std::string(path) + " has no JNI_CreateJavaVM");
  return reinterpret_cast<CreateJavaVm>(symbol);
}

// Detaches, when the thread ends, a thread that ThreadEnv attached.
struct AttachedThread {
  JavaVM* vm = nullptr;
  AttachedThread() = default;
  AttachedThread(const AttachedThread&) = delete;
  AttachedThread& operator=(const AttachedThread&) = delete;
  ~AttachedThread() {
    if (vm != nullptr) vm->DetachCurrentThread();
  }
};

}  // namespace

JavaVmSettings DesktopJavaVmSettings(const std::vector<std::string>& extraOptions) {
  JavaVmSettings settings;
  settings.classPath = {PRANK_JAVA_CLASS_PATH};
  settings.options = {"-Xrs", "-XX:+UseSerialGC", "-Xmn1m"};
  settings.options.insert(settings.options.end(), extraOptions.begin(), extraOptions.end());
  return settings;
}

JavaVM* EmbeddedJavaVm::Start(const JavaVmSettings& settings) {
  auto& state = State();
  std::unique_lock lock(state.mutex);
  if (state.vm != nullptr) {
    if (!SameSettings(state.settings, settings))
      throw std::runtime_error("this process's Java VM already runs with other settings");
    state.echo = settings.echoOutput;
    return state.vm;
  }
  state.echo = settings.echoOutput;
  lock.unlock();  // the VM prints through the hook while it starts

  const CreateJavaVm create = LoadCreateFunction();
  std::string classPath = "-Djava.class.path=";
  for (std::size_t i = 0; i < settings.classPath.size(); ++i) {
    if (i != 0) classPath += ':';
    classPath += settings.classPath[i];
  }
  std::vector<std::string> texts{classPath, "vfprintf"};
  texts.insert(texts.end(), settings.options.begin(), settings.options.end());
  std::vector<JavaVMOption> options(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    options[i].optionString = texts[i].data();
    options[i].extraInfo = nullptr;
  }
  options[1].extraInfo = reinterpret_cast<void*>(&CaptureOutput);

  JavaVMInitArgs args{};
  args.version = JNI_VERSION_10;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  const jint made = create(&vm, reinterpret_cast<void**>(&env), &args);
  if (made != JNI_OK)
    throw std::runtime_error("the Java VM did not start (JNI error " + std::to_string(made) + ")");

  lock.lock();
  state.vm = vm;
  state.settings = settings;
  return vm;
}

bool EmbeddedJavaVm::Started() {
  auto& state = State();
  const std::lock_guard lock(state.mutex);
  return state.vm != nullptr;
}

std::string EmbeddedJavaVm::TakeOutput() {
  auto& state = State();
  const std::lock_guard lock(state.mutex);
  std::string taken;
  taken.swap(state.output);
  return taken;
}

std::vector<std::string> JniCheckFindings(const std::string& output) {
  std::vector<std::string> findings;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("WARNING in native method") != std::string::npos ||
        line.find("FATAL ERROR in native method") != std::string::npos ||
        line.find("WARNING: JNI local refs") != std::string::npos)
      findings.push_back(line);
  }
  return findings;
}

JNIEnv* ThreadEnv(JavaVM* vm) {
  JNIEnv* env = nullptr;
  const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_OK) return env;
  if (got != JNI_EDETACHED) throw std::runtime_error("the Java VM refuses this thread's environment");
  thread_local AttachedThread attached;
  if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
    throw std::runtime_error("cannot attach this thread to the Java VM");
  attached.vm = vm;
  return env;
}

}  // namespace platform::jni
