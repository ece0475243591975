/*
 * Each run is an entry in a slot table, and the queues of its segment hold small nodes naming it
 * by id and stamp. A step resumes the coroutine up to its next yield, then ends the run or files
 * it by what it yielded: in the ready list, in the heap of timed waits, or with the sequence it
 * waits for. The runtime's scheduler phase updates the schedulers, which gather due nodes, sort
 * them by start order and step them. Steps and local destructors may call back in, so entries are
 * looked up again by id and stale nodes are dropped when met.
 */
#include "platform/core/SequenceScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"

namespace platform {
namespace {

// Absorbs rounding in summed times, so a wait due at 2.05 still resumes when the clock reads a
// hair under it.
constexpr double kTimeEpsilon = 1e-9;

// The scheduler instances of the runtime, in creation order, and the global one.
struct SchedulerRegistry {
  std::vector<Ref<SequenceScheduler>> instances;
  Ref<SequenceScheduler> global;

  SchedulerRegistry() {
    Runtime::Current().AddPhaseWork(FrameSlot::Schedulers, [this] { UpdateAll(); });
  }

  void UpdateAll() {
    if (auto* g = global.Get()) g->Update();
    // Instances made during this pass start with the next frame.
    const std::size_t count = instances.size();
    bool sawDead = false;
    // Walks by index because a step may create a scheduler and so reallocate the vector.
    for (std::size_t i = 0; i < count; ++i) {
      SequenceScheduler* s = instances[i].Get();
      if (s == nullptr) {
        sawDead = true;
        continue;
      }
      // The global scheduler is in this list too, as OnCreated adds it, so it is skipped here or
      // it would update twice in a frame.
      if (s != global.Get() && s->Object().ActiveInHierarchy()) s->Update();
    }
    if (sawDead) std::erase_if(instances, [](const Ref<SequenceScheduler>& r) { return !r; });
  }
};

// The standard heap puts the greatest element in front, so ordering by "later" keeps the earliest
// due time there; equal times fall back to start order.
bool HeapLater(const auto& a, const auto& b) {
  return a.due > b.due || (a.due == b.due && a.order > b.order);
}

std::string DescribeError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

SequenceScheduler::SequenceScheduler() {
  const double now = Runtime::Current().Now();
  segments_[0].lastRun = now;
  // Counting from creation puts the first slow update a full period later, about 0.143 s at the
  // default rate of 7.
  segments_[1].lastRun = now;
}

SequenceScheduler::~SequenceScheduler() { KillAll(); }

void SequenceScheduler::OnCreated() {
  Component::OnCreated();
  Runtime::Current().Facility<SchedulerRegistry>().instances.emplace_back(this);
}

void SequenceScheduler::OnDestroyed() {
  Component::OnDestroyed();
  KillAll();
}

SequenceScheduler& SequenceScheduler::Global() {
  auto& registry = Runtime::Current().Facility<SchedulerRegistry>();
  // A destroyed global scheduler reads as none, so the next call builds a new one.
  if (auto* g = registry.global.Get()) return *g;
  auto& scene = Runtime::Current().GetScene();
  auto& object = scene.CreateObject("SequenceScheduler");
  scene.KeepAcrossScenes(object);
  auto& scheduler = object.AddComponent<SequenceScheduler>();
  registry.global = &scheduler;
  return scheduler;
}

// The table's ids are unique across every scheduler, so a handle passed to the wrong scheduler finds
// nothing there.
SequenceScheduler::Entry* SequenceScheduler::Find(SequenceHandle handle) { return entries_.Find(handle.id); }

const SequenceScheduler::Entry* SequenceScheduler::Find(SequenceHandle handle) const {
  return entries_.Find(handle.id);
}

SequenceHandle SequenceScheduler::Run(Sequence sequence, Segment segment) {
  auto coro = sequence.Release();
  if (!coro) return {};
  const std::uint64_t id = entries_.Claim();
  Entry& e = entries_.At(id);
  e.coro = coro;
  e.state = State::Executing;
  e.segment = segment;
  e.paused = false;
  e.killRequested = false;
  e.order = ++nextOrder_;
  e.waitingOn = {};
  e.waiters.clear();
  ++runningCount_;
  // The first step may already end the run, so the entry is not touched afterwards and the
  // returned handle may name a finished run.
  Step(id);
  return SequenceHandle{id};
}

OwnedSequence SequenceScheduler::RunOwned(Sequence sequence, Segment segment) {
  return OwnedSequence(*this, Run(std::move(sequence), segment));
}

void SequenceScheduler::Step(std::uint64_t id) {
  Entry* e = Find(SequenceHandle{id});
  e->state = State::Executing;
  const auto coro = e->coro;
  coro.resume();  // may start or kill other sequences and grow entries_
  // The entry is still there: a kill during the step sets a flag and leaves the release to this
  // method.
  e = Find(SequenceHandle{id});
  if (coro.done() || e->killRequested) {
    Finish(id, *e);
    return;
  }
  Schedule(id, *e);
}

void SequenceScheduler::Schedule(std::uint64_t id, Entry& e) {
  // Outdates any node queued for an earlier yield of this run.
  ++e.stamp;
  auto& runtime = Runtime::Current();
  e.yieldFrame = runtime.Frame();
  const Wait wait = e.coro.promise().pending;
  if (wait.until.IsSet()) {
    Entry* child = Find(wait.until);
    // A sequence that has ended, or a wait on itself that could never finish, falls through to the
    // next update.
    if (child != nullptr && child != &e) {
      e.state = State::Child;
      e.waitingOn = wait.until;
      child->waiters.push_back(id);
      return;
    }
  } else if (wait.seconds > 0) {
    e.state = State::Timed;
    e.due = runtime.Now() + wait.seconds;
    auto& heap = StateOf(e.segment).timed;
    heap.push_back(Node{e.due, e.order, id, e.stamp});
    std::push_heap(heap.begin(), heap.end(), [](const Node& a, const Node& b) { return HeapLater(a, b); });
    return;
  }
  MakeReady(id, e);
}

void SequenceScheduler::MakeReady(std::uint64_t id, Entry& e) {
  auto& seg = StateOf(e.segment);
  e.state = State::Ready;
  // RunSegment raises the index before it compares, so a run made ready during update 5 waits for
  // update 6. A slow-update run woken by a per-frame one can still resume in the same frame, as
  // its own segment has not advanced yet.
  e.readyAfterUpdate = seg.updateIndex;
  seg.ready.push_back(Node{0, e.order, id, e.stamp});
}

void SequenceScheduler::Finish(std::uint64_t id, Entry& e) {
  const auto coro = e.coro;
  std::vector<std::uint64_t> waiters;
  waiters.swap(e.waiters);
  // Copied out because the promise that holds it dies with the frame below.
  const std::exception_ptr error = coro.promise().error;
  e.coro = {};
  entries_.Release(id);
  --runningCount_;
  coro.destroy();  // local destructors may call back into the scheduler: the slot is already free
  if (error) EngineLog::Error("Sequence ended by an error: " + DescribeError(error));
  for (const std::uint64_t waiterId : waiters) {
    Entry* w = Find(SequenceHandle{waiterId});
    // A waiter may have been killed since it signed up, so its state and target are checked before
    // it is woken.
    if (w != nullptr && w->state == State::Child && w->waitingOn.id == id) {
      w->waitingOn = {};
      MakeReady(waiterId, *w);
    }
  }
}

void SequenceScheduler::Kill(SequenceHandle handle) {
  Entry* e = Find(handle);
  if (e == nullptr) return;
  if (e->state == State::Executing) {
    e->killRequested = true;  // the frame is running: end it once it suspends
    return;
  }
  // Nodes left in the queues are not searched for; the next pass finds no entry for them and drops
  // them.
  Finish(handle.id, *e);
}

void SequenceScheduler::KillAll() {
  // The slot count is read again each time round, since destructors of ending frames may start new
  // runs.
  for (std::size_t slot = 0; slot < entries_.SlotCount(); ++slot)
    if (const std::uint64_t id = entries_.IdAt(slot)) Kill(SequenceHandle{id});
}

void SequenceScheduler::Pause(SequenceHandle handle) {
  // Sets a flag and leaves the queues alone, so a timed wait keeps counting: a 1 s wait paused at
  // 0.5 s and resumed at 0.8 s still ends on time.
  if (Entry* e = Find(handle)) e->paused = true;
}

void SequenceScheduler::Resume(SequenceHandle handle) {
  Entry* e = Find(handle);
  if (e == nullptr || !e->paused) return;
  e->paused = false;
  // Here the wait ran out during the pause and its node was consumed, so a new one is needed;
  // otherwise the old node or the awaited sequence still brings it back.
  if (e->state == State::Paused) MakeReady(handle.id, *e);
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const { return Find(handle) != nullptr; }

bool SequenceScheduler::IsPaused(SequenceHandle handle) const {
  const Entry* e = Find(handle);
  return e != nullptr && e->paused;
}

void SequenceScheduler::Update() {
  RunSegment(Segment::PerFrame);
  auto& slow = StateOf(Segment::SlowUpdate);
  const double now = Runtime::Current().Now();
  // A rate of zero or less stops the segment and avoids the division. At 60 frames a second and
  // rate 7, nine frames (0.15 s) pass between runs.
  if (slowUpdateRate > 0 && now - slow.lastRun + kTimeEpsilon >= 1.0 / slowUpdateRate) {
    // Set to now, not advanced by one period, so a long frame causes one slow update and no burst
    // to catch up.
    slow.lastRun = now;
    RunSegment(Segment::SlowUpdate);
  }
}

void SequenceScheduler::RunSegment(Segment segment) {
  auto& seg = StateOf(segment);
  ++seg.updateIndex;
  auto& runtime = Runtime::Current();
  const std::int64_t frame = runtime.Frame();
  const double now = runtime.Now();
  const auto later = [](const Node& a, const Node& b) { return HeapLater(a, b); };

  // Both buffers are members shared by the two segments, so Update must not be called from inside
  // a step: it would clear the batch being walked.
  batch_.clear();
  aside_.clear();
  for (const Node& node : seg.ready) {
    const Entry* e = Find(SequenceHandle{node.id});
    if (e == nullptr || e->stamp != node.stamp || e->state != State::Ready) continue;  // stale
    if (frame > e->yieldFrame && seg.updateIndex > e->readyAfterUpdate) {
      batch_.push_back(node);
    } else {
      aside_.push_back(node);
    }
  }
  seg.ready.swap(aside_);
  aside_.clear();

  auto& heap = seg.timed;
  while (!heap.empty() && heap.front().due <= now + kTimeEpsilon) {
    std::pop_heap(heap.begin(), heap.end(), later);
    const Node node = heap.back();
    heap.pop_back();
    const Entry* e = Find(SequenceHandle{node.id});
    if (e == nullptr || e->stamp != node.stamp || e->state != State::Timed) continue;  // stale
    if (frame > e->yieldFrame) {
      batch_.push_back(node);
    } else {
      aside_.push_back(node);
    }
  }
  // Put back after the loop, because a node returned during it would still be due and be popped
  // again without end.
  for (const Node& node : aside_) {
    heap.push_back(node);
    std::push_heap(heap.begin(), heap.end(), later);
  }
  aside_.clear();

  // Merges ready and timed nodes: a run started third goes before one started fifth, whichever
  // queue each came from.
  std::sort(batch_.begin(), batch_.end(), [](const Node& a, const Node& b) { return a.order < b.order; });
  // Steps may start or end sequences; batch_ holds ids only, and each is checked again before its step.
  for (std::size_t i = 0; i < batch_.size(); ++i) {
    const Node node = batch_[i];
    Entry* e = Find(SequenceHandle{node.id});
    if (e == nullptr || e->stamp != node.stamp) continue;
    if (e->paused) {
      // Its node is used up, so from here it sits in no queue until Resume makes it ready.
      e->state = State::Paused;
      continue;
    }
    Step(node.id);
  }
  batch_.clear();
}

// --- OwnedSequence ------------------------------------------------------------------------------

OwnedSequence::OwnedSequence(SequenceScheduler& scheduler, SequenceHandle handle)
    : scheduler_(handle.IsSet() ? &scheduler : nullptr), handle_(handle) {}

OwnedSequence::OwnedSequence(OwnedSequence&& other) noexcept
    : scheduler_(std::exchange(other.scheduler_, nullptr)), handle_(std::exchange(other.handle_, {})) {}

OwnedSequence& OwnedSequence::operator=(OwnedSequence&& other) noexcept {
  if (this == &other) return *this;
  // The new run is in place before the old one ends: the old one's local destructors may look here.
  OwnedSequence old(std::move(*this));
  scheduler_ = std::exchange(other.scheduler_, nullptr);
  handle_ = std::exchange(other.handle_, {});
  // The previous run, if still going, is killed as the local owner goes out of scope.
  return *this;
}

void OwnedSequence::Reset() noexcept {
  // Cleared first, so a local destructor of the ending run that reaches this owner finds nothing.
  const Ref<SequenceScheduler> scheduler = std::exchange(scheduler_, nullptr);
  const SequenceHandle handle = std::exchange(handle_, {});
  if (SequenceScheduler* s = scheduler.Get()) s->Kill(handle);
}

SequenceHandle OwnedSequence::Release() noexcept {
  // With nothing held, the destructor's Reset has no run to kill.
  scheduler_ = nullptr;
  return std::exchange(handle_, {});
}

bool OwnedSequence::IsRunning() const {
  const SequenceScheduler* s = scheduler_.Get();
  return s != nullptr && s->IsRunning(handle_);
}

}  // namespace platform
