// Timed sequences as C++20 coroutines: a sequence yields a wait in seconds (minus infinity for the
// next frame) or a wait until another sequence is done, and a scheduler resumes it on a later frame.
// A run is named by a plain handle, a value that ends nothing when dropped, or owned by an
// OwnedSequence, which ends it when the owner lets go.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SequenceFrames.h"
#include "platform/core/SlotTable.h"

namespace platform {

inline constexpr double kNextFrame = -std::numeric_limits<double>::infinity();

// A copyable value naming one run of a sequence. Default: unset. Dropping it ends nothing.
struct SequenceHandle {
  std::uint64_t id = 0;
  bool IsSet() const { return id != 0; }
  friend bool operator==(const SequenceHandle&, const SequenceHandle&) = default;
};

// What a sequence yields. A wait of zero, a negative one or kNextFrame resumes at the next update.
struct Wait {
  double seconds = kNextFrame;
  SequenceHandle until{};
  Wait(double s) : seconds(s) {}  // implicit, so `co_yield 0.05;` and `co_yield kNextFrame;` read well
  static Wait UntilDone(SequenceHandle handle) {
    Wait w(kNextFrame);
    w.until = handle;
    return w;
  }
};

// A lazy, move-only coroutine that owns its frame. It can only co_yield waits; co_await is refused.
// Write sequences as free functions or member functions taking their arguments by value; never
// make a capturing lambda a coroutine. A sequence that is made and dropped never runs a step.
class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    Wait pending{kNextFrame};
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(Wait wait) noexcept {
      pending = wait;
      return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    template <class Anything>
    void await_transform(Anything&&) = delete;
    // Frames are recycled (SequenceFrames.h).
    static void* operator new(std::size_t size) { return AllocateSequenceFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { ReleaseSequenceFrame(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool IsEmpty() const { return !handle_; }
  // Hands the coroutine over to a scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

enum class Segment { PerFrame, SlowUpdate };

class OwnedSequence;

// Runs sequences in two segments: every frame, and the slow update (a few times a second, at least
// 1/slowUpdateRate seconds apart). Rules:
// - Run executes the first step inside the call.
// - A wait resumes at the first update of its segment, on a later frame than the one it was yielded
//   in, at which at least that much time has passed since the yield.
// - UntilDone resumes at the first update of the waiting sequence's segment after the other ended
//   (at once at the next update when it has already ended or was never set).
// - Sequences due at the same update resume in the order they were started.
// - A handle belongs to the scheduler that ran it; another scheduler treats it as ended.
// - Kill and Pause of an unset, ended or killed handle do nothing. A paused sequence stays where it is
//   until resumed; it is not killed.
// - A sequence that throws is ended and its error logged; the others go on.
// - Ending a sequence (its end, a kill, its scheduler's destruction) destroys its frame, and so its
//   locals, at once; their destructors may call back into the scheduler.
// The global instance runs first in each frame, then the scene's instances in creation order; an
// instance runs only while its object is active.
class SequenceScheduler : public Component {
 public:
  SequenceScheduler();
  ~SequenceScheduler() override;

  static SequenceScheduler& Global();

  SequenceHandle Run(Sequence sequence, Segment segment = Segment::PerFrame);
  // The same, with the run owned by the result (see OwnedSequence).
  OwnedSequence RunOwned(Sequence sequence, Segment segment = Segment::PerFrame);
  void Kill(SequenceHandle handle);
  void Pause(SequenceHandle handle);
  void Resume(SequenceHandle handle);
  void KillAll();
  bool IsRunning(SequenceHandle handle) const;
  bool IsPaused(SequenceHandle handle) const;
  std::size_t RunningCount() const { return runningCount_; }

  double slowUpdateRate = 7.0;

  // Called by the runtime's scheduler phase.
  void Update();

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  enum class State : std::uint8_t { Executing, Ready, Timed, Child, Paused };
  struct Entry {
    Sequence::Handle coro{};
    std::uint32_t stamp = 0;  // bumps at every yield, so stale queue nodes are recognised
    State state = State::Executing;
    Segment segment = Segment::PerFrame;
    bool paused = false;
    bool killRequested = false;
    std::int64_t yieldFrame = 0;
    std::uint64_t readyAfterUpdate = 0;
    double due = 0;
    std::uint64_t order = 0;  // start order
    SequenceHandle waitingOn{};
    std::vector<std::uint64_t> waiters;  // ids of sequences waiting until this one is done
  };
  struct Node {
    double due;
    std::uint64_t order;
    std::uint64_t id;
    std::uint32_t stamp;
  };
  struct SegmentState {
    std::vector<Node> ready;  // next-update waits, in yield order
    std::vector<Node> timed;  // min-heap on due time
    std::uint64_t updateIndex = 0;
    double lastRun = 0;
  };

  Entry* Find(SequenceHandle handle);
  const Entry* Find(SequenceHandle handle) const;
  void Step(std::uint64_t id);
  void Schedule(std::uint64_t id, Entry& entry);
  void MakeReady(std::uint64_t id, Entry& entry);
  void Finish(std::uint64_t id, Entry& entry);
  void RunSegment(Segment segment);
  SegmentState& StateOf(Segment segment) { return segments_[segment == Segment::PerFrame ? 0 : 1]; }

  SlotTable<Entry> entries_;
  SegmentState segments_[2];
  std::vector<Node> batch_, aside_;
  std::uint64_t nextOrder_ = 0;
  std::size_t runningCount_ = 0;
};

// Owns one run of a sequence, for a component whose sequences must not outlive it. Rules:
// - Destroying it, assigning another run to it and Reset() end the run it holds, as Kill does (a run
//   that is executing its step ends when it next suspends); a run that has ended is left alone.
// - `owned = scheduler.RunOwned(...)` starts the new run, first step included, before the old one
//   ends; call Reset() first where the old one must end before the new one starts.
// - Moving hands the run over: the moved-from owner holds nothing and ends nothing.
// - It keeps a liveness handle to the scheduler of its run. A destroyed scheduler has ended its runs
//   already, so an owner that outlives its scheduler (the order of destruction at shutdown is not
//   fixed) ends nothing and touches nothing.
// - Release() gives the run up as a plain handle; the run then goes on until it ends or is killed.
class [[nodiscard]] OwnedSequence {
 public:
  OwnedSequence() = default;
  // Takes over a run that `scheduler` started.
  OwnedSequence(SequenceScheduler& scheduler, SequenceHandle handle);
  OwnedSequence(OwnedSequence&& other) noexcept;
  OwnedSequence& operator=(OwnedSequence&& other) noexcept;
  OwnedSequence(const OwnedSequence&) = delete;
  OwnedSequence& operator=(const OwnedSequence&) = delete;
  ~OwnedSequence() { Reset(); }

  void Reset() noexcept;
  SequenceHandle Release() noexcept;

  // The plain handle, for Wait::UntilDone, Pause and Resume; it stays owned.
  SequenceHandle Handle() const { return handle_; }
  // Null once the scheduler is gone, or when nothing is owned.
  SequenceScheduler* Scheduler() const { return scheduler_.Get(); }
  bool IsRunning() const;

 private:
  Ref<SequenceScheduler> scheduler_;
  SequenceHandle handle_{};
};

}  // namespace platform
