#include "platform/events/FrameTimer.h"

#include <utility>

#include "platform/core/Runtime.h"

namespace platform {

FrameTimer::FrameTimer() {
  Runtime::Current().AddPhaseWork(FrameSlot::FrameTimers, [this] {
    due_.DeliverDue(Runtime::Current().Frame(), [](const std::shared_ptr<Timer>& timer) {
      // Fired: a later dispose has nothing to end, and the action may dispose its own handle.
      if (const auto action = std::exchange(timer->action, nullptr)) action();
    });
  });
}

Disposable FrameTimer::After(int frames, std::function<void()> action) {
  auto& self = Runtime::Current().Facility<FrameTimer>();
  const std::int64_t now = Runtime::Current().Frame();
  std::int64_t due = now + frames;
  if (self.due_.Delivering() && due <= now) due = now + 1;
  auto timer = std::make_shared<Timer>(Timer{std::move(action)});
  // The handle holds the timer weakly: an action that keeps its own handle makes no cycle.
  std::weak_ptr<Timer> handle = timer;
  self.due_.Schedule(due, std::move(timer));
  return Disposable::Create([handle] {
    if (const auto live = handle.lock()) live->action = nullptr;
  });
}

std::size_t FrameTimer::PendingCount() {
  return Runtime::Current().Facility<FrameTimer>().due_.CountIf(
      [](const std::shared_ptr<Timer>& timer) { return timer->action != nullptr; });
}

}  // namespace platform
