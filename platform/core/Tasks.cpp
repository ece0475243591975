#include "platform/core/Tasks.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <string>

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"

namespace platform {
namespace {

constexpr double kTimeEpsilon = 1e-9;

// Freed task frames, kept by size class (multiples of 64 bytes up to 4 KiB) as intrusive lists: a
// block's first bytes hold the next free block. Tasks live on the main thread only.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClassCount = 64;
struct FreeBlock {
  FreeBlock* next;
};
std::array<FreeBlock*, kClassCount>& FreeLists() {
  static std::array<FreeBlock*, kClassCount> lists{};
  return lists;
}
std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes; }

void LogError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    EngineLog::Error(std::string("a task failed: ") + e.what());
  } catch (...) {
    EngineLog::Error("a task failed");
  }
}

}  // namespace

void* Task::promise_type::operator new(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClassCount) return ::operator new(size);
  FreeBlock*& head = FreeLists()[sizeClass];
  if (head != nullptr) return std::exchange(head, head->next);
  return ::operator new(sizeClass* kClassBytes);
}

void Task::promise_type::operator delete(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClassCount) {
    ::operator delete(block);
    return;
  }
  FreeBlock*& head = FreeLists()[sizeClass];
  head = new (block) FreeBlock{head};
}

void Delay::await_suspend(Task::Handle handle) const {
  const Runtime& runtime = Runtime::Current();
  handle.promise().due = runtime.Now() + seconds;
  handle.promise().awaitFrame = runtime.Frame();
}

void NextFrame::await_suspend(Task::Handle handle) const {
  const Runtime& runtime = Runtime::Current();
  handle.promise().due = -std::numeric_limits<double>::infinity();
  handle.promise().awaitFrame = runtime.Frame();
}

TaskRunner::TaskRunner() {
  // Room for the tasks of a busy screen from the start, so their number going up and down does not
  // grow the lists frame after frame.
  constexpr std::size_t kRoom = 64;
  entries_.Reserve(kRoom);
  waiting_.reserve(kRoom);
  batch_.reserve(kRoom);
  Runtime::Current().AddPhaseWork(FrameSlot::TaskContinuations, [this] { Update(); });
}

TaskRunner::~TaskRunner() {
  alive_.reset();
  // A frame's locals may reach back here as they go, so each entry is emptied before its frame.
  for (std::size_t slot = 0; slot < entries_.SlotCount(); ++slot)
    if (const std::uint64_t id = entries_.IdAt(slot))
      if (const Task::Handle coro = std::exchange(entries_.At(id).coro, {})) coro.destroy();
}

TaskRunner& TaskRunner::Current() { return Runtime::Current().Facility<TaskRunner>(); }

// The table's ids are unique across every runner, so a handle never names a task of another runner.
// An entry without a frame is one the runner's end has emptied.
TaskRunner::Entry* TaskRunner::Find(TaskHandle handle) {
  Entry* entry = entries_.Find(handle.id);
  return entry == nullptr || !entry->coro || entry->cancelled ? nullptr : entry;
}

const TaskRunner::Entry* TaskRunner::Find(TaskHandle handle) const {
  return const_cast<TaskRunner*>(this)->Find(handle);
}

TaskHandle TaskRunner::Start(Task task) {
  Task::Handle coro = task.Release();
  if (!coro) return {};
  const std::uint64_t id = entries_.Claim();
  Entry& entry = entries_.At(id);
  entry.coro = coro;
  entry.executing = false;
  entry.cancelled = false;
  ++runningCount_;
  Step(id);
  // A task that ended in its first step leaves an unset handle: nothing of it is left to cancel.
  return IsRunning(TaskHandle{id}) ? TaskHandle{id} : TaskHandle{};
}

void TaskRunner::Step(std::uint64_t id) {
  Entry& before = entries_.At(id);
  const Task::Handle coro = before.coro;
  before.executing = true;
  coro.resume();
  // The step may have started tasks, so the entry is looked up again.
  Entry& entry = entries_.At(id);
  entry.executing = false;
  if (coro.done() || entry.cancelled) {
    if (coro.done() && coro.promise().error) LogError(coro.promise().error);
    End(id);
    return;
  }
  waiting_.push_back(id);
}

void TaskRunner::End(std::uint64_t id) {
  Entry& entry = entries_.At(id);
  const Task::Handle coro = std::exchange(entry.coro, {});
  entry.cancelled = false;
  entries_.Release(id);
  --runningCount_;
  coro.destroy();
}

void TaskRunner::Cancel(TaskHandle handle) {
  Entry* entry = Find(handle);
  if (entry == nullptr) return;
  if (entry->executing) {
    entry->cancelled = true;
    return;
  }
  std::erase(waiting_, handle.id);
  End(handle.id);
}

bool TaskRunner::IsRunning(TaskHandle handle) const { return Find(handle) != nullptr; }

void TaskRunner::Update() {
  const Runtime& runtime = Runtime::Current();
  const double now = runtime.Now();
  const std::int64_t frame = runtime.Frame();
  batch_.clear();
  std::erase_if(waiting_, [&](std::uint64_t id) {
    const Task::promise_type& promise = entries_.At(id).coro.promise();
    if (promise.awaitFrame >= frame || now + kTimeEpsilon < promise.due) return false;
    batch_.push_back(id);
    return true;
  });
  // A task cancelled by an earlier one of this batch is skipped.
  for (const std::uint64_t id : batch_)
    if (Find(TaskHandle{id}) != nullptr) Step(id);
}

OwnedTask& OwnedTask::operator=(OwnedTask&& other) noexcept {
  if (this == &other) return *this;
  Reset();
  runner_ = std::exchange(other.runner_, nullptr);
  runnerAlive_ = std::move(other.runnerAlive_);
  other.runnerAlive_.reset();
  handle_ = std::exchange(other.handle_, {});
  return *this;
}

OwnedTask OwnedTask::Start(Task task) {
  TaskRunner& runner = TaskRunner::Current();
  return OwnedTask(runner, runner.Start(std::move(task)));
}

void OwnedTask::Reset() noexcept {
  TaskRunner* runner = Runner();
  const TaskHandle handle = std::exchange(handle_, {});
  runner_ = nullptr;
  runnerAlive_.reset();
  if (runner != nullptr) runner->Cancel(handle);
}

bool OwnedTask::IsRunning() const {
  const TaskRunner* runner = Runner();
  return runner != nullptr && runner->IsRunning(handle_);
}

}  // namespace platform
