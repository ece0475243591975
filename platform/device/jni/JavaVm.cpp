#include "platform/device/jni/JavaVm.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace platform::jni {
namespace {

struct VmState {
  std::mutex mutex;
  JavaVM* vm = nullptr;
  JavaVmSettings settings;
  // While the VM starts: the last of what it printed, which names the reason when it refuses.
  bool starting = false;
  std::string startTail;
  std::function<int(const std::string&)> refusedStart;
  // Set while a test captures the output.
  std::optional<std::size_t> captureLimit;
  std::string captured;
  std::size_t dropped = 0;
};

constexpr std::size_t kStartTailBytes = 4096;
// Ends the line a take adds when a capture dropped output: "[N more bytes ...]".
constexpr std::string_view kDroppedLineEnd = " more bytes of the Java VM's output were dropped]";

// Never destroyed: the VM's threads print through the hook and the Java side sends callbacks while
// the process runs its exit, after static objects are gone.
VmState& State() {
  static VmState& state = *new VmState;
  return state;
}

// The format comes from the VM's own print calls; the attribute lets the compiler check it as such.
__attribute__((format(printf, 1, 0))) std::string Formatted(const char* format, va_list args) {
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
  return text;
}

void Keep(VmState& state, const std::string& text) {
  const std::size_t room = *state.captureLimit - std::min(*state.captureLimit, state.captured.size());
  const std::size_t kept = std::min(room, text.size());
  state.captured.append(text, 0, kept);
  state.dropped += text.size() - kept;
}

// The VM prints through this hook instead of its own writes, -Xcheck:jni's warnings and -Xlog's
// lines included (their default is standard output, which is the trace here); it may call from any
// of its threads, also while the process exits.
__attribute__((format(printf, 2, 0))) jint JNICALL PrintHook(FILE* stream, const char* format, va_list args) {
  FILE* to = stream == stdout ? stderr : stream;
  auto& state = State();
  const std::lock_guard lock(state.mutex);
  if (!state.starting && !state.captureLimit) return std::vfprintf(to, format, args);
  const std::string text = Formatted(format, args);
  if (state.starting) {
    state.startTail += text;
    if (state.startTail.size() > kStartTailBytes)
      state.startTail.erase(0, state.startTail.size() - kStartTailBytes);
  }
  if (state.captureLimit) {
    Keep(state, text);
  } else {
    std::fwrite(text.data(), 1, text.size(), to);
  }
  return static_cast<jint>(text.size());
}

// Ends the process that the VM is ending while it starts, with the status the starter's handler
// gives; nothing when the VM is not starting or nobody asked.
void EndRefusedStart(jint status) {
  auto& state = State();
  std::unique_lock lock(state.mutex);
  if (!state.starting || !state.refusedStart) return;
  std::string reason = StartRefusal(state.startTail);
  if (reason.empty()) reason = "the Java VM ended with status " + std::to_string(status) + " while starting";
  const auto handler = state.refusedStart;
  lock.unlock();
  const int ending = handler(reason);
  std::fflush(nullptr);
  std::_Exit(ending);
}

// The VM's exit hook: the VM calls it when it ends the process itself, and ends it on its own when
// this returns.
void JNICALL ExitHook(jint status) { EndRefusedStart(status); }

// The VM's abort hook. A refusal at start (a heap too small, ...) skips the exit hook: the VM aborts
// its start and ends the process with status 1 right after this returns.
void JNICALL AbortHook() { EndRefusedStart(1); }

// Leaves out echoOutput, which can change on a running VM. The vectors are compared in order, so
// the same options in another order count as different.
bool SameSettings(const JavaVmSettings& a, const JavaVmSettings& b) {
  return a.classPath == b.classPath && a.options == b.options;
}

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

// An empty path counts as unset. The library is never closed, since the VM's code must stay loaded
// until the process ends.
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
  // Set only after a successful attach, so the destructor does nothing on a thread whose attach
  // failed.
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
    return state.vm;
  }
  state.starting = true;
  state.startTail.clear();
  state.refusedStart = settings.refusedStart;
  lock.unlock();  // the VM prints through the hook while it starts

  std::string classPath = "-Djava.class.path=";
  for (std::size_t i = 0; i < settings.classPath.size(); ++i) {
    if (i != 0) classPath += ':';
    classPath += settings.classPath[i];
  }
  std::vector<std::string> texts{classPath, "vfprintf", "exit", "abort"};
  texts.insert(texts.end(), settings.options.begin(), settings.options.end());
  std::vector<JavaVMOption> options(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    options[i].optionString = texts[i].data();
    options[i].extraInfo = nullptr;
  }
  options[1].extraInfo = reinterpret_cast<void*>(&PrintHook);
  options[2].extraInfo = reinterpret_cast<void*>(&ExitHook);
  options[3].extraInfo = reinterpret_cast<void*>(&AbortHook);

  JavaVMInitArgs args{};
  args.version = JNI_VERSION_10;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jint made = JNI_ERR;
  try {
    made = LoadCreateFunction()(&vm, reinterpret_cast<void**>(&env), &args);
  } catch (...) {
    lock.lock();
    state.starting = false;
    state.refusedStart = nullptr;
    throw;
  }

  lock.lock();
  state.starting = false;
  state.refusedStart = nullptr;  // what it holds may not outlive the start
  if (made != JNI_OK) {
    const std::string reason = StartRefusal(state.startTail);
    throw std::runtime_error("the Java VM did not start (JNI error " + std::to_string(made) + ")" +
                             (reason.empty() ? "" : ": " + reason));
  }
  state.startTail.clear();
  state.startTail.shrink_to_fit();
  state.vm = vm;
  state.settings = settings;
  state.settings.refusedStart = nullptr;  // kept only to compare later starts' settings
  return vm;
}

bool EmbeddedJavaVm::Started() {
  auto& state = State();
  const std::lock_guard lock(state.mutex);
  return state.vm != nullptr;
}

void EmbeddedJavaVm::CaptureOutput(std::size_t limit) {
  auto& state = State();
  const std::lock_guard lock(state.mutex);
  state.captureLimit = limit;
}

std::string EmbeddedJavaVm::TakeOutput() {
  auto& state = State();
  const std::lock_guard lock(state.mutex);
  std::string taken;
  taken.swap(state.captured);
  if (state.dropped != 0) taken += "[" + std::to_string(state.dropped) + std::string(kDroppedLineEnd) + "\n";
  state.dropped = 0;
  return taken;
}

std::string StartRefusal(const std::string& printed) {
  std::vector<std::string> lines;
  std::istringstream in(printed);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  const auto marker = std::find(lines.rbegin(), lines.rend(), "Error occurred during initialization of VM");
  std::string reason;
  if (marker != lines.rend()) {
    for (auto line = marker.base(); line != lines.end(); ++line) {
      if (line->empty()) continue;
      if (!reason.empty()) reason += "; ";
      reason += *line;
    }
    return reason;
  }
  // Without the marker: its last word that is not a log line ("[0.012s][info][gc] ...").
  for (auto line = lines.rbegin(); line != lines.rend(); ++line)
    if (!line->empty() && line->front() != '[') return *line;
  return reason;
}

std::vector<std::string> JniCheckFindings(const std::string& output) {
  std::vector<std::string> findings;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("WARNING in native method") != std::string::npos ||
        line.find("FATAL ERROR in native method") != std::string::npos ||
        line.find("WARNING: JNI local refs") != std::string::npos || line.ends_with(kDroppedLineEnd))
      findings.push_back(line);
  }
  return findings;
}

// A thread that already has an environment, such as one that Java started, gets it back and is not
// detached by this code. Only the detached case attaches.
JNIEnv* ThreadEnv(JavaVM* vm) {
  JNIEnv* env = nullptr;
  const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_OK) return env;
  if (got != JNI_EDETACHED) throw std::runtime_error("the Java VM refuses this thread's environment");
  thread_local AttachedThread attached;
  // A daemon thread does not hold up the VM's shutdown.
  if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
    throw std::runtime_error("cannot attach this thread to the Java VM");
  attached.vm = vm;
  return env;
}

}  // namespace platform::jni
