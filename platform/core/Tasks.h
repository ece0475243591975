// Asynchronous tasks on the engine's update timing: a task runs its first step inside Start, then
// awaits delays of game time or the next frame, and the runner resumes it in the tasks phase of a
// later frame. A run is named by a plain handle, which ends nothing when dropped, or owned by an
// OwnedTask, which ends it when the owner lets go.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/SlotTable.h"

namespace platform {

// A lazy, move-only coroutine that owns its frame until a runner takes it. It can co_await Delay and
// NextFrame only. Write tasks as free functions or member functions taking their arguments by value;
// never make a capturing lambda a coroutine. Frames come from a pool of blocks that are kept once
// freed, so a task started again and again does not reach the heap once the pool holds its size.
class [[nodiscard]] Task {
 public:
  struct promise_type {
    double due = 0;               // the game time at which the awaited delay ends
    std::int64_t awaitFrame = 0;  // the frame in which it began to wait
    std::exception_ptr error;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool IsEmpty() const { return !handle_; }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Task(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

// co_await Delay{seconds}: resumes at the first tasks phase of a later frame at which the game time
// (the runtime's simulated time; this layer has no time scale, so scaled and simulated time agree)
// has advanced by at least `seconds` since the await. Zero or less resumes at the next frame.
struct Delay {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle handle) const;
  void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes at the tasks phase of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle handle) const;
  void await_resume() const noexcept {}
};

// A copyable value naming one run of a task. Default: unset. Dropping it ends nothing.
struct TaskHandle {
  std::uint64_t id = 0;
  bool IsSet() const { return id != 0; }
  friend bool operator==(const TaskHandle&, const TaskHandle&) = default;
};

// The runtime's task runner. Rules:
// - Start runs the first step inside the call; a task that ends there leaves nothing behind.
// - A waiting task resumes in the tasks phase of a later frame than the one it began waiting in, once
//   its delay has passed; tasks due in the same frame resume in the order they began waiting.
// - Cancel ends a run: its frame (and so its locals) is destroyed at once, or, when the run is in the
//   middle of its own step, as soon as that step suspends; it never resumes again. Cancel of an
//   unset, ended or cancelled handle does nothing.
// - A task that throws is ended and its error logged; the others go on.
// - The runner's own per-frame work does not allocate once its lists have reached their sizes.
class TaskRunner {
 public:
  TaskRunner();
  ~TaskRunner();
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;

  static TaskRunner& Current();

  TaskHandle Start(Task task);
  void Cancel(TaskHandle handle);
  bool IsRunning(TaskHandle handle) const;
  std::size_t RunningCount() const { return runningCount_; }

  // Dies with the runner, so owners can tell a runner that is gone.
  std::weak_ptr<const char> LifeToken() const { return alive_; }

 private:
  struct Entry {
    Task::Handle coro{};
    bool executing = false;
    bool cancelled = false;
  };
  Entry* Find(TaskHandle handle);
  const Entry* Find(TaskHandle handle) const;
  void Step(std::uint64_t id);
  void End(std::uint64_t id);
  void Update();

  SlotTable<Entry> entries_;
  std::vector<std::uint64_t> waiting_;  // in the order they began waiting
  std::vector<std::uint64_t> batch_;
  std::size_t runningCount_ = 0;
  std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
};

// Owns one run of a task, for a component whose task must not outlive it. Destroying it, assigning
// another run to it and Reset() cancel the run it holds. Moving hands the run over. An owner that
// outlives its runner (at the runtime's end) cancels nothing and touches nothing.
class [[nodiscard]] OwnedTask {
 public:
  OwnedTask() = default;
  OwnedTask(TaskRunner& runner, TaskHandle handle)
      : runner_(&runner), runnerAlive_(runner.LifeToken()), handle_(handle) {}
  OwnedTask(OwnedTask&& other) noexcept { *this = std::move(other); }
  OwnedTask& operator=(OwnedTask&& other) noexcept;
  OwnedTask(const OwnedTask&) = delete;
  OwnedTask& operator=(const OwnedTask&) = delete;
  ~OwnedTask() { Reset(); }

  // Starts `task` on the current runtime's runner and owns the run.
  static OwnedTask Start(Task task);

  void Reset() noexcept;
  bool IsRunning() const;
  TaskHandle Handle() const { return handle_; }

 private:
  TaskRunner* Runner() const { return runnerAlive_.expired() ? nullptr : runner_; }

  TaskRunner* runner_ = nullptr;
  std::weak_ptr<const char> runnerAlive_;
  TaskHandle handle_{};
};

}  // namespace platform
