// A second copy of the timing helper's operations, kept under its own name for the layout helpers.
#pragma once

#include <functional>

#include "platform/core/SequenceScheduler.h"

class Ultis {
 public:
  static void WaitThenInvoke(float seconds, std::function<void()> onFinish);
  static platform::SequenceHandle WaitSomeFramesThenInvoke(int delayFrames, std::function<void()> onFinish);
  static void WaitNextFrameThenInvoke(std::function<void()> onFinish);
  static void Stop(platform::SequenceHandle coroutineHandle);
};
