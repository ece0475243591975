// Runs an action after some seconds, after some frames or on the next frame, as a timed sequence on
// the global scheduler.
#pragma once

#include <functional>

#include "platform/core/SequenceScheduler.h"

namespace Scipts::Common {

class TimingHelper {
 public:
  static void WaitThenInvoke(float seconds, std::function<void()> onFinish);
  // With 0 or fewer frames the action runs inside this call.
  static platform::SequenceHandle WaitSomeFramesThenInvoke(int delayFrames, std::function<void()> onFinish);
  static void WaitNextFrameThenInvoke(std::function<void()> onFinish);
  // Kills that sequence; a handle of an ended sequence does nothing.
  static void Stop(platform::SequenceHandle coroutineHandle);

 private:
  static platform::Sequence WaitThenInvokeF(float seconds, std::function<void()> onFinish);
  static platform::Sequence WaitFramesThenInvokeF(int numberOfFrames, std::function<void()> onFinish);
  static platform::Sequence WaitNextFrameThenInvokeF(std::function<void()> onFinish);
};

}  // namespace Scipts::Common
