#include "foundation/Ultis.h"

#include "foundation/TimingHelper.h"

// Both classes must behave the same way, so this one forwards rather than keeping a second copy.
void Ultis::WaitThenInvoke(float seconds, std::function<void()> onFinish) {
  Scipts::Common::TimingHelper::WaitThenInvoke(seconds, std::move(onFinish));
}

platform::SequenceHandle Ultis::WaitSomeFramesThenInvoke(int delayFrames, std::function<void()> onFinish) {
  return Scipts::Common::TimingHelper::WaitSomeFramesThenInvoke(delayFrames, std::move(onFinish));
}

void Ultis::WaitNextFrameThenInvoke(std::function<void()> onFinish) {
  Scipts::Common::TimingHelper::WaitNextFrameThenInvoke(std::move(onFinish));
}

void Ultis::Stop(platform::SequenceHandle coroutineHandle) {
  Scipts::Common::TimingHelper::Stop(coroutineHandle);
}
