#include "platform/core/Threads.h"

#include <exception>
#include <string>

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"

namespace platform {
namespace {
bool g_onWorker = false;

struct WorkerScope {
  WorkerScope() { g_onWorker = true; }
  ~WorkerScope() { g_onWorker = false; }
  WorkerScope(const WorkerScope&) = delete;
  WorkerScope& operator=(const WorkerScope&) = delete;
};
}  // namespace

bool IsMainThread() { return !g_onWorker; }

TaskQueues::TaskQueues() {
  auto& runtime = Runtime::Current();
  runtime.AddPhaseWork(FrameSlot::WorkerTasks, [this] {
    WorkerScope scope;
    Drain(workers_, workersSpare_, "a worker task failed");
  });
  runtime.AddPhaseWork(FrameSlot::MainThreadPosts,
                       [this] { Drain(main_, mainSpare_, "a main-thread action failed"); });
}

void TaskQueues::PostToMain(std::function<void()> action) { main_.push_back(std::move(action)); }
void TaskQueues::PostToWorker(std::function<void()> work) { workers_.push_back(std::move(work)); }

void TaskQueues::Drain(std::vector<std::function<void()>>& queue, std::vector<std::function<void()>>& spare,
                       std::string_view failure) {
  // Snapshot, then drain: what is posted meanwhile lands in the emptied queue for the next frame.
  // One failing action must neither stop the ones after it nor stay in the snapshot to run again.
  spare.swap(queue);
  for (auto& action : spare) {
    try {
      action();
    } catch (const std::exception& e) {
      EngineLog::Error(std::string(failure) + ": " + e.what());
    } catch (...) {
      EngineLog::Error(failure);
    }
  }
  spare.clear();
}

void MainThread::Post(std::function<void()> action) {
  Runtime::Current().Facility<TaskQueues>().PostToMain(std::move(action));
}

void Workers::Post(std::function<void()> work) {
  Runtime::Current().Facility<TaskQueues>().PostToWorker(std::move(work));
}

}  // namespace platform
