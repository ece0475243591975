// The Java VM that the JNI backend talks to: on this desktop one embedded in the process (the JDK's
// libjvm.so), on a phone the app's own; and the JNI environment of the calling thread.
#pragma once

#include <jni.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform::jni {

struct JavaVmSettings {
  std::vector<std::string> classPath;  // folders and jars, in search order
  // Options as the java launcher takes them ("-Xcheck:jni", "-Xmx64m", ...).
  std::vector<std::string> options;
  // Called on the starting thread when the VM ends the process while it starts (it refuses an
  // option such as -Xmx1k), with the VM's reason ("Too small maximum heap"): it reports it and
  // answers the status the process then ends with at once. Without it the VM's status ends it.
  std::function<int(const std::string& reason)> refusedStart;
};

// The settings of this desktop build's VM: the build's Java classes (the callback entry, the double)
// on the class path, the process's own signal handling kept (-Xrs), one collector thread, a young
// generation of 1 MB (the texts of each call are garbage at once: a young generation sized for a
// server would take hundreds of megabytes of memory before its first collection), then
// `extraOptions`. The player and the tests start their VM with these, so they can share one.
JavaVmSettings DesktopJavaVmSettings(const std::vector<std::string>& extraOptions);

// One per process, because a process can make only one Java VM: the first Start makes it, later
// ones hand back the same VM when their settings are the same and throw otherwise. It lives until
// the process ends (a VM cannot be made again once destroyed). Throws std::runtime_error when the
// VM cannot be made (no libjvm.so, a refused option), with the VM's reason where it gave one.
//
// What the VM prints (its warnings, its logging, -Xcheck:jni's findings) goes to standard error as it
// comes, never to standard output, which is the player's trace; a test that reads it captures it
// instead. The VM's threads print until the process is gone, so the hook's state is never destroyed.
class EmbeddedJavaVm {
 public:
  static JavaVM* Start(const JavaVmSettings& settings);
  static bool Started();
  // From now on the VM's output is kept for TakeOutput instead of written to standard error: at most
  // `limit` bytes between two takes, after which the rest is dropped and counted.
  static void CaptureOutput(std::size_t limit = kDefaultCaptureLimit);
  // What the VM has printed since the last take while capturing; when some was dropped, it ends with
  // a line saying how many bytes.
  static std::string TakeOutput();

  static constexpr std::size_t kDefaultCaptureLimit = std::size_t{1} << 20;
};

// The VM's reason for refusing to start, from the last lines it printed while starting: the lines
// after its "Error occurred during initialization of VM" joined by "; ", else its last line that is
// not a log line; empty when it said nothing.
std::string StartRefusal(const std::string& printed);

// The lines of `output` (EmbeddedJavaVm::TakeOutput) that the JNI checks of -Xcheck:jni wrote: a
// call with an exception pending or unchecked, too many local references, a bad argument. The line
// saying that a capture dropped output counts as one too, as what was dropped may have held one.
std::vector<std::string> JniCheckFindings(const std::string& output);

// The JNI environment of the calling thread. A thread the VM does not know is attached as a daemon
// thread on its first call and detached when it ends. Throws std::runtime_error when it cannot be.
JNIEnv* ThreadEnv(JavaVM* vm);

}  // namespace platform::jni
