/*
 * Holds actions until their due frame and fires them from the runtime's frame-timer phase. After
 * queues an entry, and Update fires or keeps each one. The handle and the entry share one flag,
 * which both cancelling and firing set.
 */
#include "platform/events/FrameTimer.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"

namespace platform {

FrameTimer::FrameTimer() {
  Runtime::Current().AddPhaseWork(FrameSlot::FrameTimers, [this] { Update(); });
}

Disposable FrameTimer::After(int frames, std::function<void()> action) {
  auto& self = Runtime::Current().Facility<FrameTimer>();
  auto cancelled = std::make_shared<bool>(false);
  std::int64_t due = Runtime::Current().Frame() + frames;
  // In frame 10, After(0) from inside a firing action becomes due in 11; outside firing it stays
  // due in 10 and goes in the next pass.
  if (self.firing_ && due <= Runtime::Current().Frame()) due = Runtime::Current().Frame() + 1;
  self.pending_.push_back({due, cancelled, std::move(action)});
  return Disposable::Create([cancelled] { *cancelled = true; });
}

std::size_t FrameTimer::PendingCount() {
  std::size_t count = 0;
  for (const auto& p : Runtime::Current().Facility<FrameTimer>().pending_)
    if (!*p.cancelled) ++count;
  return count;
}

void FrameTimer::Update() {
  const std::int64_t now = Runtime::Current().Frame();
  // Actions may make new timers; they land in pending_, which this pass does not walk.
  std::vector<Pending> walking = std::move(pending_);
  pending_.clear();
  std::vector<Pending> kept;
  firing_ = true;
  for (auto& p : walking) {
    if (*p.cancelled) continue;
    if (p.dueFrame > now) {
      kept.push_back(std::move(p));
      continue;
    }
    *p.cancelled = true;  // fired: a later dispose has nothing to end
    try {
      p.action();
    } catch (const std::exception& e) {
      EngineLog::Error(std::string("a frame timer failed: ") + e.what());
    }
  }
  firing_ = false;
  // Kept timers are older than those made during the pass, so appending the new ones preserves
  // creation order.
  for (auto& p : pending_) kept.push_back(std::move(p));
  pending_ = std::move(kept);
}

}  // namespace platform
