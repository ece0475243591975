// The Java VM that the JNI backend talks to: on this desktop one embedded in the process (the JDK's
// libjvm.so), on a phone the app's own; and the JNI environment of the calling thread.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace platform::jni {

struct JavaVmSettings {
  std::vector<std::string> classPath;  // folders and jars, in search order
  // Options as the java launcher takes them ("-Xcheck:jni", "-Xmx64m", ...).
  std::vector<std::string> options;
  // Also write what the VM prints (its warnings, -Xcheck:jni's findings) to standard error; it is
  // captured either way (EmbeddedJavaVm::TakeOutput).
  bool echoOutput = true;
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
// VM cannot be made (no libjvm.so, a refused option).
class EmbeddedJavaVm {
 public:
  static JavaVM* Start(const JavaVmSettings& settings);
  static bool Started();
  // What the VM has printed since the last take, through its output hook.
  static std::string TakeOutput();
};

// The lines of `output` (EmbeddedJavaVm::TakeOutput) that the JNI checks of -Xcheck:jni wrote: a
// call with an exception pending or unchecked, too many local references, a bad argument.
std::vector<std::string> JniCheckFindings(const std::string& output);

// The JNI environment of the calling thread. A thread the VM does not know is attached as a daemon
// thread on its first call and detached when it ends. Throws std::runtime_error when it cannot be.
JNIEnv* ThreadEnv(JavaVM* vm);

}  // namespace platform::jni
