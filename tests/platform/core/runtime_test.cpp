#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/core/Runtime.h"

using platform::FramePhase;
using platform::FrameSlot;

namespace {

// A bare runtime holds only the scene's slots; these tests take free ones for their own work.
class RuntimeTest : public testing_support::PlatformFixture {};

TEST_F(RuntimeTest, AFrameThatThrowsLeavesTheRuntimeSteppable) {
  bool fail = true;
  std::vector<std::int64_t> failing, uiWork, joined;
  Rt().AddPhaseWork(FrameSlot::AndroidCallbacks, [&] {
    failing.push_back(Rt().Frame());
    if (!fail) return;
    fail = false;
    // Registered during the failing phase: it must still join.
    Rt().AddPhaseWork(FrameSlot::MainThreadPosts, [&] { joined.push_back(Rt().Frame()); });
    throw std::runtime_error("broken");
  });
  Rt().AddPhaseWork(FrameSlot::UiTransitions, [&] { uiWork.push_back(Rt().Frame()); });

  EXPECT_THROW(Rt().StepFrame(), std::runtime_error);
  EXPECT_FALSE(Rt().InPhase(FramePhase::MainThreadPosts));
  ASSERT_NO_THROW(Rt().StepFrames(2));
  EXPECT_EQ(failing, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(uiWork, (std::vector<std::int64_t>{2, 3}));
  EXPECT_EQ(joined, (std::vector<std::int64_t>{2, 3}));
}

TEST_F(RuntimeTest, WorkRegisteredDuringAFrameJoinsWhenItsPhaseEnds) {
  std::vector<std::string> journal;
  const auto note = [&](std::string what) {
    return [&journal, what] {
      journal.push_back("f" + std::to_string(platform::Runtime::Current().Frame()) + " " + what);
    };
  };
  bool registered = false;
  Rt().AddPhaseWork(FrameSlot::AndroidCallbacks, [&] {
    if (registered) return;
    registered = true;
    Rt().AddPhaseWork(FrameSlot::SaveCommit, note("earlier phase"));
    Rt().AddPhaseWork(FrameSlot::MainThreadPosts, note("same phase, later slot"));
    Rt().AddPhaseWork(FrameSlot::AssetArrivals, note("later phase"));
  });
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"f1 later phase", "f2 earlier phase",
                                               "f2 same phase, later slot", "f2 later phase"}));
}

TEST_F(RuntimeTest, ASlotHoldsOneWorkAndASecondRegistrationIsRefused) {
  int first = 0, second = 0;
  Rt().AddPhaseWork(FrameSlot::FrameTimers, [&] { ++first; });
  EXPECT_THROW(Rt().AddPhaseWork(FrameSlot::FrameTimers, [&] { ++second; }), std::logic_error);
  EXPECT_THROW(Rt().AddPhaseWork(FrameSlot::Destruction, [&] { ++second; }), std::logic_error)
      << "the scene's own slots are taken";
  // Also while the first registration still waits to join, inside a frame.
  Rt().AddPhaseWork(FrameSlot::WorkerTasks, [&] {
    if (Rt().Frame() != 1) return;
    Rt().AddPhaseWork(FrameSlot::Schedulers, [&] { ++first; });
    EXPECT_THROW(Rt().AddPhaseWork(FrameSlot::Schedulers, [&] { ++second; }), std::logic_error);
  });
  Frames(2);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(second, 0);
}

}  // namespace

namespace {

// The frame interval follows the target frame rate from the step after the change, and the clock
// goes on from where it was: 0.5 s at 30 fps, then 0.5 s at 60, then 1 s at 30.
TEST_F(RuntimeTest, TheFrameIntervalFollowsTheTargetFrameRate) {
  struct Leg {
    int rate;
    int frames;
    double endTime;
  };
  const std::vector<Leg> legs = {{30, 15, 0.5}, {60, 30, 1.0}, {30, 30, 2.0}};
  for (const Leg& leg : legs) {
    Rt().SetTargetFrameRate(leg.rate);
    Rt().StepFrames(leg.frames);
    EXPECT_EQ(Rt().TargetFrameRate(), leg.rate);
    EXPECT_DOUBLE_EQ(Rt().DeltaTime(), 1.0 / leg.rate);
    EXPECT_NEAR(Rt().Now(), leg.endTime, 1e-12) << "after " << leg.frames << " frames at " << leg.rate;
  }
  EXPECT_EQ(Rt().Frame(), 75);
  Rt().SetTargetFrameRate(0);  // refused
  Rt().StepFrame();
  EXPECT_EQ(Rt().TargetFrameRate(), 30);
}

// Facilities that note their making and their end; the second makes the first while it is made.
std::vector<std::string>* facilityJournal = nullptr;
struct FirstFacility {
  FirstFacility() { facilityJournal->push_back("first made"); }
  ~FirstFacility() { facilityJournal->push_back("first gone"); }
  int uses = 0;
};
struct SecondFacility {
  SecondFacility() : first(platform::Runtime::Current().Facility<FirstFacility>()) {
    facilityJournal->push_back("second made");
  }
  ~SecondFacility() { facilityJournal->push_back("second gone"); }
  FirstFacility& first;
};
struct ThirdFacility {
  ~ThirdFacility() { facilityJournal->push_back("third gone"); }
};

// One facility of each type per runtime, made at first use (with those it uses first) and gone with
// the runtime in reverse order of making; the next runtime makes its own.
TEST(RuntimeFacilityTest, EachTypeHasOneFacilityPerRuntimeGoneInReverseOrderOfMaking) {
  std::vector<std::string> journal;
  facilityJournal = &journal;
  for (int run = 0; run < 2; ++run) {
    {
      platform::Runtime runtime;
      runtime.Facility<ThirdFacility>();
      SecondFacility& second = runtime.Facility<SecondFacility>();
      EXPECT_EQ(&second.first, &runtime.Facility<FirstFacility>());
      runtime.Facility<FirstFacility>().uses += 1;
      EXPECT_EQ(runtime.Facility<FirstFacility>().uses, 1) << "run " << run;
      EXPECT_EQ(&runtime.Facility<SecondFacility>(), &second);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"first made", "second made", "second gone", "first gone",
                                                 "third gone"}))
        << "run " << run;
    journal.clear();
  }
  facilityJournal = nullptr;
}

}  // namespace
