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

std::uint64_t MakeId(std::size_t slot, std::uint32_t generation) {
  return (static_cast<std::uint64_t>(generation) << 32) | static_cast<std::uint64_t>(slot + 1);
}
std::size_t SlotOf(std::uint64_t id) { return static_cast<std::size_t>((id & 0xFFFFFFFFu) - 1); }
std::uint32_t GenerationOf(std::uint64_t id) { return static_cast<std::uint32_t>(id >> 32); }

// One counter for every runner, so a handle never names a task of another runner.
std::uint32_t NextGeneration() {
  static std::uint32_t last = 0;
  if (++last == 0) ++last;
  return last;
}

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
  entries_.reserve(kRoom);
  freeSlots_.reserve(kRoom);
  waiting_.reserve(kRoom);
  batch_.reserve(kRoom);
  Runtime::Current().AddPhaseWork(FrameSlot::TaskContinuations, [this] { Update(); });
}

TaskRunner::~TaskRunner() {
  alive_.reset();
  // A frame's locals may reach back here as they go, so each entry is emptied before its frame.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (const Task::Handle coro = std::exchange(entries_[i].coro, {})) coro.destroy();
}

TaskRunner& TaskRunner::Current() { return Runtime::Current().Facility<TaskRunner>(); }

TaskRunner::Entry* TaskRunner::Find(TaskHandle handle) {
  if (!handle.IsSet()) return nullptr;
  const std::size_t slot = SlotOf(handle.id);
  if (slot >= entries_.size()) return nullptr;
  Entry& entry = entries_[slot];
  if (!entry.coro || entry.cancelled || entry.generation != GenerationOf(handle.id)) return nullptr;
  return &entry;
}

const TaskRunner::Entry* TaskRunner::Find(TaskHandle handle) const {
  return const_cast<TaskRunner*>(this)->Find(handle);
}

TaskHandle TaskRunner::Start(Task task) {
  Task::Handle coro = task.Release();
  if (!coro) return {};
  std::size_t slot = 0;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = entries_.size();
    entries_.emplace_back();
  }
  Entry& entry = entries_[slot];
  entry.coro = coro;
  entry.generation = NextGeneration();
  entry.executing = false;
  entry.cancelled = false;
  ++runningCount_;
  const std::uint64_t id = MakeId(slot, entry.generation);
  Step(id);
  // A task that ended in its first step leaves an unset handle: nothing of it is left to cancel.
  return IsRunning(TaskHandle{id}) ? TaskHandle{id} : TaskHandle{};
}

void TaskRunner::Step(std::uint64_t id) {
  const std::size_t slot = SlotOf(id);
  Task::Handle coro = entries_[slot].coro;
  entries_[slot].executing = true;
  coro.resume();
  // The step may have started tasks, so the entry is looked up again.
  Entry& entry = entries_[slot];
  entry.executing = false;
  if (coro.done() || entry.cancelled) {
    if (coro.done() && coro.promise().error) LogError(coro.promise().error);
    End(slot);
    return;
  }
  waiting_.push_back(id);
}

void TaskRunner::End(std::size_t slot) {
  Entry& entry = entries_[slot];
  const Task::Handle coro = std::exchange(entry.coro, {});
  entry.cancelled = false;
  freeSlots_.push_back(slot);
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
  End(SlotOf(handle.id));
}

bool TaskRunner::IsRunning(TaskHandle handle) const { return Find(handle) != nullptr; }

void TaskRunner::Update() {
  const Runtime& runtime = Runtime::Current();
  const double now = runtime.Now();
  const std::int64_t frame = runtime.Frame();
  batch_.clear();
  std::erase_if(waiting_, [&](std::uint64_t id) {
    const Task::promise_type& promise = entries_[SlotOf(id)].coro.promise();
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
