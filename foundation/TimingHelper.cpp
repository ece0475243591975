/*
 * Wraps each action in a coroutine that the global scheduler resumes after the yielded seconds or
 * on the next frame. The coroutines take the action by value, so their frame owns it after the
 * caller has returned.
 */
#include "foundation/TimingHelper.h"

#include <algorithm>

namespace Scipts::Common {

void TimingHelper::WaitThenInvoke(float seconds, std::function<void()> onFinish) {
  platform::SequenceScheduler::Global().Run(WaitThenInvokeF(seconds, std::move(onFinish)));
}

platform::SequenceHandle TimingHelper::WaitSomeFramesThenInvoke(int delayFrames,
                                                                std::function<void()> onFinish) {
  return platform::SequenceScheduler::Global().Run(WaitFramesThenInvokeF(delayFrames, std::move(onFinish)));
}

void TimingHelper::WaitNextFrameThenInvoke(std::function<void()> onFinish) {
  platform::SequenceScheduler::Global().Run(WaitNextFrameThenInvokeF(std::move(onFinish)));
}

void TimingHelper::Stop(platform::SequenceHandle coroutineHandle) {
  platform::SequenceScheduler::Global().Kill(coroutineHandle);
}

platform::Sequence TimingHelper::WaitThenInvokeF(float seconds, std::function<void()> onFinish) {
  co_yield static_cast<double>(seconds);
  onFinish();
}

platform::Sequence TimingHelper::WaitFramesThenInvokeF(int numberOfFrames, std::function<void()> onFinish) {
  numberOfFrames = std::max(numberOfFrames, 0);
  if (numberOfFrames == 0) {
    onFinish();
    co_return;
  }
  // The first yield comes before the countdown, so the action runs after exactly the number of
  // frames asked for. With 3, the count falls to 2, 1 and 0 after the first, second and third
  // yield, and the action runs at 0.
  co_yield platform::kNextFrame;
  for (;;) {
    --numberOfFrames;
    if (numberOfFrames <= 0) {
      onFinish();
      co_return;
    }
    co_yield platform::kNextFrame;
  }
}

platform::Sequence TimingHelper::WaitNextFrameThenInvokeF(std::function<void()> onFinish) {
  co_yield platform::kNextFrame;
  onFinish();
}

}  // namespace Scipts::Common
