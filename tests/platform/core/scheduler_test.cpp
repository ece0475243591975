/*
 * Runs small coroutines on a SequenceScheduler and checks frame by frame when they resume, in what
 * order, and what ends them. The sequences write into counters and vectors owned by the test,
 * through raw pointers they keep while suspended; the test then moves the runtime on with
 * Frames(n) and compares. The first step runs inside Run, so a start already counts as one step
 * before any frame has passed. The later tests turn to handles used on the wrong scheduler and to
 * OwnedSequence, which ends its run when it is reassigned, reset or destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "PlatformFixture.h"
#include "platform/core/SequenceScheduler.h"

using platform::kNextFrame;
using platform::Segment;
using platform::Sequence;
using platform::SequenceHandle;
using platform::SequenceScheduler;
using platform::Wait;

namespace {

// Records the frame of every step: the start, then one entry after each yielded wait.
Sequence Record(std::vector<std::int64_t>* frames, std::vector<Wait> waits) {
  frames->push_back(platform::Runtime::Current().Frame());
  // waits is taken by value, so the coroutine frame holds its own copy. A reference would dangle
  // after the first yield, because callers pass temporaries that are gone once Run returns.
  for (const Wait& w : waits) {
    co_yield w;
    frames->push_back(platform::Runtime::Current().Frame());
  }
}

// Counts one step inside Run and one per update after that, so n frames after its start the
// counter reads n + 1, as long as nothing pauses or ends it.
Sequence Forever(int* steps) {
  for (;;) {
    ++*steps;
    co_yield kNextFrame;
  }
}

// The first step succeeds inside Run; the exception leaves the second step, so it is raised while
// the scheduler resumes the sequence and not in the caller of Run.
Sequence Throws(int* steps) {
  ++*steps;
  co_yield kNextFrame;
  throw std::runtime_error("boom");
}

class SchedulerTest : public testing_support::PlatformFixture {
 protected:
  // Looked up on each call and never stored, because some tests replace the runtime and the global
  // scheduler goes with it.
  SequenceScheduler& Global() { return SequenceScheduler::Global(); }
};

TEST_F(SchedulerTest, ResumeFrameForEachKindOfWait) {
  // Waits round up to whole updates: 0.05 s is 1.5 frames at 30 fps, so it takes two. In the slow
  // segment 1/7 s is about 4.3 frames, so updates come five frames apart, and a 0.05 s wait, being
  // shorter than that, ends at the next one. The slow one-second wait ends on frame 30 because 30
  // is a multiple of five.
  struct Case {
    const char* name;
    int frameRate;
    Segment segment;
    std::vector<Wait> waits;
    std::vector<std::int64_t> expected;  // started in frame 0, before any step
  } cases[] = {
      {"next frame", 30, Segment::PerFrame, {kNextFrame, kNextFrame}, {0, 1, 2}},
      {"zero and negative waits mean the next update", 30, Segment::PerFrame, {0.0, -1.0}, {0, 1, 2}},
      {"one second at 30 fps", 30, Segment::PerFrame, {1.0}, {0, 30}},
      {"waits are at least their length", 30, Segment::PerFrame, {0.05, 0.05}, {0, 2, 4}},
      {"sixty waits of 1/60 s make one second",
       60,
       Segment::PerFrame,
       std::vector<Wait>(60, Wait(1.0 / 60)),
       {}},
      {"slow update at 7 Hz and 30 fps", 30, Segment::SlowUpdate, {kNextFrame, 0.05, 0.05}, {0, 5, 10, 15}},
      {"slow one-second wait", 30, Segment::SlowUpdate, {1.0}, {0, 30}},
  };
  for (auto& c : cases) {
    // The old runtime is destroyed before the new one is built. Assigning the new one directly
    // would construct it first, and two runtimes would exist at once.
    runtime.reset();
    runtime = std::make_unique<platform::Runtime>(platform::RuntimeOptions{c.frameRate});
    std::vector<std::int64_t> frames;
    Global().Run(Record(&frames, c.waits), c.segment);
    // The longest case needs 60 frames; the rest would show a sequence that steps again after its
    // last wait.
    Frames(70);
    if (c.expected.empty()) {  // the 1/60 case: every step one frame apart, the last at exactly 1 s
      // 61 entries are the start plus sixty resumptions. As a wait takes at least one frame,
      // ending on frame 60 leaves exactly one frame for each, so rounding of 1/60 may not cost a
      // frame anywhere along the way.
      ASSERT_EQ(frames.size(), 61u) << c.name;
      EXPECT_EQ(frames.back(), 60) << c.name;
    } else {
      EXPECT_EQ(frames, c.expected) << c.name;
    }
  }
}

TEST_F(SchedulerTest, FirstStepRunsInsideRunAndNeverResumesInTheYieldFrame) {
  std::vector<std::int64_t> outer;
  std::vector<std::int64_t> inner;
  Frames(3);
  Global().Run(Record(&outer, {kNextFrame}));
  EXPECT_EQ(outer, (std::vector<std::int64_t>{3}));
  // A sequence started from inside another, during the scheduler phase, also waits a frame.
  auto starter = [&]() -> void { Global().Run(Record(&inner, {0.0})); };
  // The coroutine is a static function that takes its callable by value, which puts the callable
  // in the coroutine frame. A capturing lambda that is itself the coroutine would keep its
  // captures in the lambda object, which may be gone at the first resumption.
  struct Starter {
    static Sequence Run(std::function<void()> start) {
      co_yield kNextFrame;
      start();
    }
  };
  Global().Run(Starter::Run(starter));
  Frames(3);
  // Started in frame 3, outer resumes in frame 4. The starter also resumes in frame 4 and starts
  // inner there, so inner records 4 at once and, despite its zero wait, 5 next.
  EXPECT_EQ(outer, (std::vector<std::int64_t>{3, 4}));
  EXPECT_EQ(inner, (std::vector<std::int64_t>{4, 5}));
}

TEST_F(SchedulerTest, UntilDoneResumesAtTheUpdateAfterTheChildEnds) {
  std::vector<std::int64_t> child;
  std::vector<std::int64_t> parent;
  // 0.1 s is three frames at 30 fps.
  const SequenceHandle childHandle = Global().Run(Record(&child, {0.1}));  // ends in frame 3
  Global().Run(Record(&parent, {Wait::UntilDone(childHandle)}));
  Frames(6);
  EXPECT_EQ(child, (std::vector<std::int64_t>{0, 3}));
  // The child ends during the update of frame 3, yet its waiter is not resumed in that same
  // update; it follows in frame 4.
  EXPECT_EQ(parent, (std::vector<std::int64_t>{0, 4}));

  // An ended or unset handle: the next update.
  std::vector<std::int64_t> late;
  // Six frames have passed, so the start is recorded as 6. Neither handle has anything left to
  // wait for, and each wait costs one frame just as kNextFrame does.
  Global().Run(Record(&late, {Wait::UntilDone(childHandle), Wait::UntilDone(SequenceHandle{})}));
  Frames(2);
  EXPECT_EQ(late, (std::vector<std::int64_t>{6, 7, 8}));
}

TEST_F(SchedulerTest, KilledChildReleasesItsWaiter) {
  std::vector<std::int64_t> parent;
  int steps = 0;
  const SequenceHandle child = Global().Run(Forever(&steps));
  Global().Run(Record(&parent, {Wait::UntilDone(child)}));
  Frames(2);
  Global().Kill(child);  // between frames: counts as frame 2
  Frames(2);
  // A kill releases the waiter like a normal end does: the child goes at frame 2 and the parent
  // resumes one update later, in frame 3.
  EXPECT_EQ(parent, (std::vector<std::int64_t>{0, 3}));
}

TEST_F(SchedulerTest, KillAndPauseOfLiveEndedAndUnsetHandles) {
  int steps = 0;
  const SequenceHandle live = Global().Run(Forever(&steps));
  std::vector<std::int64_t> frames;
  // With no waits the sequence runs to its end inside Run, so the handle that comes back already
  // names an ended run.
  const SequenceHandle ended = Global().Run(Record(&frames, {}));
  EXPECT_FALSE(Global().IsRunning(ended));

  // Kill and Pause on unset or ended handles must do nothing, above all not reach the live
  // sequence.
  Global().Kill(SequenceHandle{});
  Global().Kill(ended);
  Global().Pause(ended);
  Global().Pause(SequenceHandle{});
  EXPECT_TRUE(Global().IsRunning(live));

  Frames(2);
  // One step inside Run plus two frames.
  EXPECT_EQ(steps, 3);
  Global().Pause(live);
  Frames(5);
  EXPECT_EQ(steps, 3) << "a paused sequence does not step";
  EXPECT_TRUE(Global().IsRunning(live)) << "pause is not kill";
  Global().Resume(live);
  // A resumed sequence goes on from where it was paused: the five frames it missed are not caught
  // up, and the count grows by one.
  Frames(1);
  EXPECT_EQ(steps, 4);

  Global().Kill(live);
  // The second kill finds the handle already ended and must be harmless.
  Global().Kill(live);
  Frames(2);
  EXPECT_EQ(steps, 4);
  EXPECT_FALSE(Global().IsRunning(live));
  EXPECT_EQ(Global().RunningCount(), 0u);
}

// Takes a pointer to the handle because the handle exists only once Run has returned. The first
// yield puts the kill into a later frame, when the caller has stored it.
Sequence KillsItself(SequenceScheduler* scheduler, SequenceHandle* self, int* after) {
  co_yield kNextFrame;
  scheduler->Kill(*self);
  ++*after;  // the rest of this step still runs; the sequence ends when it next suspends
  co_yield kNextFrame;
  ++*after;
}

TEST_F(SchedulerTest, SequenceCanKillItself) {
  SequenceHandle self;
  int after = 0;
  self = Global().Run(KillsItself(&Global(), &self, &after));
  Frames(3);
  // Only the increment in the killing step counts; the one after the second yield is never
  // reached.
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(Global().IsRunning(self));
}

TEST_F(SchedulerTest, ThrowingSequenceIsEndedAndLoggedWhileOthersGoOn) {
  int thrower = 0, other = 0;
  const SequenceHandle bad = Global().Run(Throws(&thrower));
  Global().Run(Forever(&other));
  Frames(3);
  EXPECT_FALSE(Global().IsRunning(bad));
  // The thrower fails in frame 1, and the other sequence still gets its start step and all three
  // frames.
  EXPECT_EQ(other, 4);
  ASSERT_EQ(log.Tagged().size(), 1u);
  EXPECT_EQ(log.Tagged()[0], "error Sequence ended by an error: boom");
}

TEST_F(SchedulerTest, SameUpdateResumesInStartOrder) {
  std::vector<int> order;
  struct Mark {
    // id and wait are copied into the coroutine frame, so the literals in the calls below may go
    // away.
    static Sequence Run(std::vector<int>* out, int id, double wait) {
      co_yield wait;
      out->push_back(id);
    }
  };
  Global().Run(Mark::Run(&order, 1, 0.1));
  Global().Run(Mark::Run(&order, 2, kNextFrame));
  Global().Run(Mark::Run(&order, 3, 0.05));
  Frames(1);
  Global().Run(Mark::Run(&order, 4, 0.05));  // due at 0.083: frame 3, with 1
  Frames(5);
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 4}));  // frames 1, 2, 3 and 3: 1 before 4 in frame 3
}

TEST_F(SchedulerTest, SceneInstanceRunsAfterGlobalAndStopsWithItsObject) {
  std::vector<std::string> order;
  struct Tag {
    static Sequence Run(std::vector<std::string>* out, std::string name) {
      for (;;) {
        co_yield kNextFrame;
        out->push_back(name);
      }
    }
  };
  auto& object = Rt().GetScene().CreateObject("Timing");
  auto& local = object.AddComponent<SequenceScheduler>();
  // The local sequence is started first on purpose of the check below: global still comes before
  // local, so the order follows the schedulers and not the start times.
  local.Run(Tag::Run(&order, "local"));
  Global().Run(Tag::Run(&order, "global"));
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"global", "local"}));
  // While the object is inactive its scheduler does not step, so the second frame adds only a
  // global entry. After the destruction the third frame again adds only one.
  object.SetActive(false);
  Frames(1);
  EXPECT_EQ(order.size(), 3u);
  Rt().GetScene().Destroy(object);
  Frames(1);
  EXPECT_EQ(order.size(), 4u);
}

}  // namespace

namespace {

TEST_F(SchedulerTest, AHandleNamesItsSequenceOnlyOnTheSchedulerThatRanIt) {
  int globalSteps = 0, localSteps = 0;
  auto& local = Rt().GetScene().CreateObject("Timing").AddComponent<SequenceScheduler>();
  // Both schedulers get one sequence of the same shape, so a handle that was matched by position
  // alone could hit the wrong one.
  const SequenceHandle onGlobal = Global().Run(Forever(&globalSteps));
  const SequenceHandle onLocal = local.Run(Forever(&localSteps));
  EXPECT_FALSE(Global().IsRunning(onLocal));
  EXPECT_FALSE(local.IsRunning(onGlobal));

  // The other scheduler's handle reaches nothing here: no kill, no pause, no wait on a stranger.
  Global().Kill(onLocal);
  local.Pause(onGlobal);
  std::vector<std::int64_t> waiter;
  Global().Run(Record(&waiter, {Wait::UntilDone(onLocal)}));
  Frames(2);
  EXPECT_TRUE(Global().IsRunning(onGlobal));
  EXPECT_TRUE(local.IsRunning(onLocal));
  // One step inside Run plus two frames on both sides: neither the kill nor the pause with a
  // foreign handle had an effect.
  EXPECT_EQ(globalSteps, 3);
  EXPECT_EQ(localSteps, 3);
  // For the global scheduler the foreign handle counts as ended, so the wait lasts one frame,
  // although the sequence it names is still running on local.
  EXPECT_EQ(waiter, (std::vector<std::int64_t>{0, 1}));
}

}  // namespace

namespace {

using platform::OwnedSequence;

// A local of a sequence that notes its destruction.
struct Witness {
  std::vector<std::string>* journal;
  ~Witness() { journal->push_back("local destroyed"); }
};

Sequence HoldsAWitness(std::vector<std::string>* journal) {
  // The local lives in the coroutine frame, and the loop below has no exit. The journal therefore
  // gets its entry only when the suspended frame itself is destroyed.
  const Witness witness{journal};
  for (;;) co_yield kNextFrame;
}

// Starts its next period from its own last step through the owner that holds it, as a reload timer
// does; whatever it does after that belongs to a run that has been ended.
Sequence RestartsThroughItsOwner(OwnedSequence* owner, std::vector<std::int64_t>* starts, int* afterRestart) {
  starts->push_back(platform::Runtime::Current().Frame());
  co_yield 0.1;
  *owner = SequenceScheduler::Global().RunOwned(RestartsThroughItsOwner(owner, starts, afterRestart));
  // The assignment above has just ended this very run while its step is still executing. The frame
  // can be destroyed only once the step suspends here, so the increment below is never reached.
  co_yield kNextFrame;
  ++*afterRestart;
}

TEST_F(SchedulerTest, AnOwnerEndsItsRunWhenReassignedResetOrDestroyed) {
  int first = 0, second = 0, scoped = 0, released = 0;
  OwnedSequence owned = Global().RunOwned(Forever(&first));
  // A plain handle is kept because after the reassignment the owner names only the new run.
  const SequenceHandle firstRun = owned.Handle();
  Frames(1);
  owned = Global().RunOwned(Forever(&second));
  EXPECT_FALSE(Global().IsRunning(firstRun));
  EXPECT_TRUE(owned.IsRunning());
  Frames(2);
  // first got its start step and one frame, second its start step and two. The old run stops at
  // the assignment and does not get another update.
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 3);

  owned.Reset();
  EXPECT_FALSE(owned.Handle().IsSet());
  {
    const OwnedSequence inScope = Global().RunOwned(Forever(&scoped));
    Frames(1);
  }
  // Release gives up ownership and returns the plain handle, so the temporary owner dies at the
  // end of this statement without ending the run.
  const SequenceHandle kept = Global().RunOwned(Forever(&released)).Release();
  Frames(2);
  EXPECT_EQ(second, 3);
  EXPECT_EQ(scoped, 2);
  EXPECT_EQ(released, 3) << "a released run outlives its owner";
  EXPECT_TRUE(Global().IsRunning(kept));
  EXPECT_EQ(Global().RunningCount(), 1u);

  // Reassigned from inside its own step: the new run starts, the old one ends when it suspends.
  Global().Kill(kept);
  std::vector<std::int64_t> starts;
  int afterRestart = 0;
  // Declared after starts and afterRestart, so it is destroyed before them and ends the run while
  // the pointers that run holds are still valid.
  OwnedSequence timer;
  const std::int64_t t = Rt().Frame();
  timer = Global().RunOwned(RestartsThroughItsOwner(&timer, &starts, &afterRestart));
  Frames(10);
  // 0.1 s is three frames, so ten frames hold the first start and three restarts.
  EXPECT_EQ(starts, (std::vector<std::int64_t>{t, t + 3, t + 6, t + 9}));
  EXPECT_EQ(afterRestart, 0);
  // The replaced runs are all gone; only the one the timer holds now is counted.
  EXPECT_EQ(Global().RunningCount(), 1u);
}

TEST_F(SchedulerTest, MovingAnOwnerHandsItsRunOver) {
  int moved = 0, target = 0;
  OwnedSequence source = Global().RunOwned(Forever(&moved));
  OwnedSequence holder = std::move(source);
  EXPECT_FALSE(source.Handle().IsSet());  // NOLINT(bugprone-use-after-move): the state after a move
  // Resetting an empty owner, or moving from it again, must not touch the run that holder has
  // taken over.
  source.Reset();
  { const OwnedSequence taken = std::move(source); }
  Frames(1);
  EXPECT_EQ(moved, 2) << "a moved-from owner ends nothing";

  // Move-assignment ends the target's own run and takes over the source's.
  OwnedSequence other = Global().RunOwned(Forever(&target));
  other = std::move(holder);
  Frames(1);
  // target's run had only its start step when the move-assignment ended it.
  EXPECT_EQ(target, 1);
  EXPECT_EQ(moved, 3);
  EXPECT_TRUE(other.IsRunning());

  // Owners moved by a growing vector keep their runs, and clearing it ends them all.
  std::vector<int> counts(20, 0);
  std::vector<OwnedSequence> owners;  // not reserved: its growth is what moves the owners
  // The sequences keep pointers into counts, which has its full size from the start and never
  // reallocates; only owners grows.
  for (int& count : counts)
    owners.push_back(Global().RunOwned(Forever(&count)));  // NOLINT(performance-inefficient-vector-operation)
  Frames(1);
  EXPECT_EQ(counts, std::vector<int>(20, 2));
  owners.clear();
  Frames(1);
  EXPECT_EQ(counts, std::vector<int>(20, 2));
  // The one left is the run held by other.
  EXPECT_EQ(Global().RunningCount(), 1u);
}

TEST_F(SchedulerTest, EndingARunDestroysItsLocalsAtOnceWhoeverEndsIt) {
  using Owner = std::unique_ptr<OwnedSequence>;
  struct Case {
    const char* name;
    bool onSceneScheduler;
    std::function<void(SequenceScheduler&, Owner&, platform::SceneObject&)> end;
  } cases[] = {
      {"killed by its plain handle", false,
       [](SequenceScheduler& s, Owner& owner, platform::SceneObject&) { s.Kill(owner->Handle()); }},
      {"its owner destroyed", false,
       [](SequenceScheduler&, Owner& owner, platform::SceneObject&) { owner.reset(); }},
      {"its owner reset", false,
       [](SequenceScheduler&, Owner& owner, platform::SceneObject&) { owner->Reset(); }},
      {"its owner given another run", false,
       [](SequenceScheduler& s, Owner& owner, platform::SceneObject&) {
         // Static because the sequence keeps a pointer to it after this lambda has returned.
         static int steps = 0;
         *owner = s.RunOwned(Forever(&steps));
       }},
      {"its scene scheduler destroyed", true,
       [this](SequenceScheduler&, Owner&, platform::SceneObject& object) {
         // The journal is read only after a further frame, so this case does not require the
         // object to go inside Destroy itself.
         Rt().GetScene().Destroy(object);
         Frames(1);
       }},
      {"the global scheduler destroyed with the runtime", false,
       [this](SequenceScheduler&, Owner&, platform::SceneObject&) { runtime.reset(); }},
      {"a scene scheduler destroyed with the runtime", true,
       [this](SequenceScheduler&, Owner&, platform::SceneObject&) { runtime.reset(); }},
  };
  for (const auto& c : cases) {
    runtime.reset();
    runtime = std::make_unique<platform::Runtime>();
    // A fresh journal per case. The run that writes to it has to be over before the journal goes
    // out of scope, as the runtime itself lives on until the next case replaces it.
    std::vector<std::string> journal;
    auto& object = Rt().GetScene().CreateObject("Timing");
    SequenceScheduler& scheduler = c.onSceneScheduler ? object.AddComponent<SequenceScheduler>() : Global();
    // Held by pointer so that a case can destroy the owner itself, and not just reset it.
    auto owner = std::make_unique<OwnedSequence>(scheduler.RunOwned(HoldsAWitness(&journal)));
    Frames(2);
    EXPECT_TRUE(journal.empty()) << c.name;
    c.end(scheduler, owner, object);
    // Compared as a whole list, so a local destroyed twice fails as well as one not destroyed at
    // all.
    EXPECT_EQ(journal, (std::vector<std::string>{"local destroyed"})) << c.name;
    owner.reset();  // also where its scheduler, or the whole runtime, is gone: it touches nothing
    EXPECT_EQ(journal.size(), 1u) << c.name;
  }
}

}  // namespace
