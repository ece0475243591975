/*
 * Waits queue in the current runtime's facility until its end-of-frame task swaps them into a
 * second vector and runs them, so continuations can queue more meanwhile.
 */
#include "platform/core/EndOfFrame.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"

namespace platform {

EndOfFrame::EndOfFrame() {
  // The task captures a bare this, so the object must outlive any run of it.
  Runtime::Current().AddPhaseWork(FrameSlot::EndOfFrameTasks, [this] { RunPass(); });
}

void EndOfFrame::Await(Component& runner, std::function<void()> continuation) {
  Runtime::Current().Facility<EndOfFrame>().pending_.push_back(
      {Ref<Component>(runner), std::move(continuation)});
}

std::size_t EndOfFrame::PendingCount() { return Runtime::Current().Facility<EndOfFrame>().pending_.size(); }

void EndOfFrame::RunPass() {
  // Snapshot, then drain: a wait asked by a continuation lands in the emptied queue, for the next frame.
  running_.swap(pending_);
  for (auto& wait : running_) {
    Component* runner = wait.runner.Get();
    // A skipped wait is not queued again, even if its object becomes active later.
    if (runner == nullptr || !runner->IsAlive() || !runner->Object().ActiveInHierarchy()) continue;
    try {
      wait.continuation();
    } catch (const std::exception& e) {
      EngineLog::Error(std::string("an end-of-frame wait failed: ") + e.what());
    }
  }
  // Clearing keeps the capacity, which the next swap hands to pending_.
  running_.clear();
}

}  // namespace platform
