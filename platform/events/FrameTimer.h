// Actions that fire a number of frames from now, in the reactive phase, before the reactive routines
// step; disposing the returned handle before then cancels the action.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/events/Disposable.h"

namespace platform {

// Rules:
// - After(n) called in frame F (or between the steps after F) fires in the reactive phase of frame
//   F + n. A timer that becomes due while timers are firing (n <= 0 from inside one) fires in the next
//   frame's pass, never in the pass that is running.
// - Timers due in the same frame fire in the order they were made.
class FrameTimer {
 public:
  FrameTimer();
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  static Disposable After(int frames, std::function<void()> action);
  // Timers of the current runtime that have neither fired nor been cancelled.
  static std::size_t PendingCount();

 private:
  struct Pending {
    std::int64_t dueFrame;
    std::shared_ptr<bool> cancelled;
    std::function<void()> action;
  };
  void Update();

  std::vector<Pending> pending_;
  bool firing_ = false;
};

}  // namespace platform
