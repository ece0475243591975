// Actions that fire a number of frames from now, in the reactive phase, before the reactive routines
// step; disposing the returned handle before then cancels the action.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/events/Disposable.h"
#include "platform/events/DueQueue.h"

namespace platform {

// Rules:
// - After(n) called in frame F (or between the steps after F) fires in the reactive phase of frame
//   F + n. A timer that becomes due while timers are firing (n <= 0 from inside one) fires in the next
//   frame's pass, never in the pass that is running.
// - Timers due in the same frame fire in the order they were made; one that throws is logged and the
//   others still fire.
// - A cancelled timer lets go of its action at once, but its empty place stays queued until its due
//   frame: cheap while timers wait a few frames, as they do here.
class FrameTimer {
 public:
  FrameTimer();
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  static Disposable After(int frames, std::function<void()> action);
  // Timers of the current runtime that have neither fired nor been cancelled.
  static std::size_t PendingCount();

 private:
  // Shared with the handle; an empty action has fired or been cancelled.
  struct Timer {
    std::function<void()> action;
  };

  DueQueue<std::shared_ptr<Timer>> due_{"a frame timer"};
};

}  // namespace platform
