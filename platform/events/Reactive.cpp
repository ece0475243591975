/*
 * Steps coroutines once per frame and owns their handles until they end. Start runs the first step
 * inside the call and queues only a routine that is still unfinished. Update then drops cancelled
 * routines, steps the rest and lets in those started meanwhile.
 */
#include "platform/events/Reactive.h"

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"

namespace platform {

RoutineRunner::RoutineRunner() {
  Runtime::Current().AddPhaseWork(FrameSlot::ReactiveRoutines, [this] { Update(); });
}

RoutineRunner::~RoutineRunner() {
  for (auto& r : running_) r.coro.destroy();
  for (auto& r : started_) r.coro.destroy();
}

RoutineRunner& RoutineRunner::Current() { return Runtime::Current().Facility<RoutineRunner>(); }

bool RoutineRunner::StepOnce(Sequence::Handle coro) {
  coro.resume();
  // The promise holds what the routine threw; it is rethrown here only to read its message for the
  // log.
  if (auto error = coro.promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      EngineLog::Error(std::string("a reactive routine failed: ") + e.what());
    } catch (...) {
      EngineLog::Error("a reactive routine failed");
    }
    return false;
  }
  return !coro.done();
}

void RoutineRunner::Start(Sequence routine, CancellationToken token) {
  // Release hands the coroutine frame over, so from here every path must destroy it or queue it.
  Sequence::Handle coro = routine.Release();
  if (!coro) return;
  if (!StepOnce(coro)) {
    coro.destroy();
    return;
  }
  (updating_ ? started_ : running_).push_back({coro, std::move(token), Runtime::Current().Frame()});
}

void RoutineRunner::Update() {
  updating_ = true;
  const std::int64_t frame = Runtime::Current().Frame();
  std::vector<Running> kept;
  kept.reserve(running_.size());
  // Steps may start new routines; those wait in started_ so this pass never sees them.
  for (std::size_t i = 0; i < running_.size(); ++i) {
    Running r = running_[i];
    if (r.token.IsCancellationRequested()) {
      r.coro.destroy();
      continue;
    }
    // A routine started in frame 7 before this phase already carries 7, so it is kept unstepped
    // now and takes its second step in frame 8.
    if (r.steppedFrame < frame) {
      r.steppedFrame = frame;
      if (!StepOnce(r.coro)) {
        r.coro.destroy();
        continue;
      }
    }
    kept.push_back(std::move(r));
  }
  running_ = std::move(kept);
  for (auto& r : started_) running_.push_back(std::move(r));
  started_.clear();
  updating_ = false;
}

}  // namespace platform
