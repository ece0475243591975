// The main-thread dispatch queue and the worker queue. Both are drained at fixed frame phases on one
// OS thread, so runs are deterministic; work on the worker queue runs with IsMainThread() false.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace platform {

// False only while worker-queue work runs.
bool IsMainThread();

class TaskQueues {
 public:
  TaskQueues();
  void PostToMain(std::function<void()> action);
  void PostToWorker(std::function<void()> work);
  std::size_t PendingMainCount() const { return main_.size(); }
  std::size_t PendingWorkerCount() const { return workers_.size(); }

 private:
  // An action that throws is logged as an error line starting with `failure`; the rest still run.
  static void Drain(std::vector<std::function<void()>>& queue, std::vector<std::function<void()>>& spare,
                    std::string_view failure);
  std::vector<std::function<void()>> main_, mainSpare_;
  std::vector<std::function<void()>> workers_, workersSpare_;
};

// Runs on the main thread at the next main-thread phase (phase 4), in the order of the posts. A post
// made while the queue drains waits for the following frame. An action that throws is logged as an
// error line; the others still run.
struct MainThread {
  static void Post(std::function<void()> action);
};

// Runs at the next worker phase (phase 3), off the main thread, in the order of the posts; failures
// are logged as for the main thread.
struct Workers {
  static void Post(std::function<void()> work);
};

}  // namespace platform
