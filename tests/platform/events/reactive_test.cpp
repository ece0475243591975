/*
 * Pins down in which frame a routine-backed observable starts, steps, completes or fails. A
 * routine emits into an observer and yields between steps; the fixture's recorder turns what
 * arrives into strings, and the tests advance frames by hand and compare the whole list. The
 * expected lists rest on the order inside a frame: workers, then the main-thread dispatch, then
 * the routines.
 */
#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "platform/events/Reactive.h"

namespace {

using platform::Observer;

// Counts up once a frame and completes after `count` values.
platform::Sequence CountUp(Observer<int> observer, int count) {
  for (int i = 0; i < count; ++i) {
    observer.OnNext(i);
    co_yield platform::kNextFrame;
  }
  // Completion takes a step of its own: with a count of 2 the values come in steps one and two and
  // the end in step three, which is frame 2 when the first step ran in frame 0.
  observer.OnCompleted();
}

platform::Sequence Throws(Observer<int> observer) {
  observer.OnNext(1);
  co_yield platform::kNextFrame;
  throw std::runtime_error("broken");
}

class ReactiveTest : public testing_support::PlatformFixture {
 protected:
  Observer<int> Recorder() {
    return {[this](int v) { seen.push_back("f" + std::to_string(Rt().Frame()) + " " + std::to_string(v)); },
            [this](std::exception_ptr) { seen.push_back("error"); },
            [this] { seen.push_back("f" + std::to_string(Rt().Frame()) + " done"); }};
  }
  static platform::Observable<int> Counting(int count) {
    // CountUp takes its arguments by value, so the coroutine holds copies that outlive this
    // lambda's call.
    return platform::Observable<int>::FromRoutine(std::function<platform::Sequence(Observer<int>)>(
        [count](Observer<int> o) { return CountUp(o, count); }));
  }
  std::vector<std::string> seen;
};

TEST_F(ReactiveTest, TheRoutineStartsInTheSubscriptionAndStepsOnceAFrame) {
  Counting(2).Subscribe(Recorder());
  EXPECT_EQ(seen, std::vector<std::string>{"f0 0"});
  Frames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"f0 0", "f1 1", "f2 done"}));
  EXPECT_EQ(platform::RoutineRunner::Current().RunningCount(), 0u);
}

TEST_F(ReactiveTest, ARoutineStartedInsideAFrameTakesItsNextStepInTheNextFrame) {
  // Started in the main-thread phase, which comes before the reactive phase of the same frame.
  platform::MainThread::Post([this] { Counting(2).Subscribe(Recorder()); });
  Frames(1);
  EXPECT_EQ(seen, std::vector<std::string>{"f1 0"});
  Frames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"f1 0", "f2 1", "f3 done"}));
}

TEST_F(ReactiveTest, MainThreadDeliveryWaitsForTheDispatchAndDisposalDropsWhatIsPosted) {
  // The value emitted in frame 0 is posted and arrives in the dispatch of frame 1. The routine's
  // second step comes after that dispatch, so the completion waits for frame 2.
  Counting(1).DeliverOnMainThread().Subscribe(Recorder());
  EXPECT_TRUE(seen.empty());
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"f1 0"})) << "completion comes from the routine's second step";
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"f1 0", "f2 done"}));

  seen.clear();
  auto subscription = Counting(5).DeliverOnMainThread().Subscribe(Recorder());
  // The first step has already run and posted its value, so disposal has to drop that post as well
  // as stop the routine.
  subscription.Dispose();
  Frames(3);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(platform::RoutineRunner::Current().RunningCount(), 0u);
}

TEST_F(ReactiveTest, ARoutineThatThrowsEndsAndIsLogged) {
  platform::Observable<int>::FromRoutine(std::function<platform::Sequence(Observer<int>)>(Throws))
      .Subscribe(Recorder());
  Frames(2);
  // No "error" entry here: the exception goes to the log, not to the observer's error callback.
  EXPECT_EQ(seen, std::vector<std::string>{"f0 1"});
  EXPECT_EQ(log.Tagged(), std::vector<std::string>{"error a reactive routine failed: broken"});
}

TEST_F(ReactiveTest, SubscribingOnTheMainThreadIsImmediateThereAndPostedFromAWorker) {
  Counting(1).SubscribeOnMain().Subscribe(Recorder());
  EXPECT_EQ(seen, std::vector<std::string>{"f0 0"});
  Frames(1);

  seen.clear();
  platform::Workers::Post([this] { Counting(1).SubscribeOnMain().Subscribe(Recorder()); });
  Frames(2);
  // The worker runs in frame 2 before the main-thread dispatch, which then starts the routine; a
  // routine started inside a frame takes its next step in the next frame.
  EXPECT_EQ(seen, (std::vector<std::string>{"f2 0", "f3 done"}));

  seen.clear();
  platform::Disposable subscription;
  // The subscription is captured by reference, so it must stay alive until Frames has run the
  // worker.
  platform::Workers::Post([this, &subscription] {
    subscription = Counting(1).SubscribeOnMain().Subscribe(Recorder());
    subscription.Dispose();
  });
  Frames(2);
  EXPECT_TRUE(seen.empty()) << "a subscription disposed before it was made never starts";
  EXPECT_EQ(platform::RoutineRunner::Current().RunningCount(), 0u);
}

}  // namespace
