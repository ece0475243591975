/*
 * Runs one set of timing cases against two classes through a table of their static functions. Each
 * case schedules actions, steps the runtime with Frames and checks the frame an action ran on or
 * how often it ran. Both passes of a loop share one runtime, so frames are measured from a start
 * read in each pass.
 */
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "foundation/TimingHelper.h"
#include "foundation/Ultis.h"

namespace {

using Scipts::Common::TimingHelper;

// Both classes must behave alike, so every case runs against each.
struct Helper {
  const char* name;
  void (*waitSeconds)(float, std::function<void()>);
  platform::SequenceHandle (*waitFrames)(int, std::function<void()>);
  void (*waitNextFrame)(std::function<void()>);
  void (*stop)(platform::SequenceHandle);
};
const Helper kHelpers[] = {
    {"TimingHelper", &TimingHelper::WaitThenInvoke, &TimingHelper::WaitSomeFramesThenInvoke,
     &TimingHelper::WaitNextFrameThenInvoke, &TimingHelper::Stop},
    {"Ultis", &Ultis::WaitThenInvoke, &Ultis::WaitSomeFramesThenInvoke, &Ultis::WaitNextFrameThenInvoke,
     &Ultis::Stop},
};

class TimingHelperTest : public testing_support::RuntimeFixture {
 protected:
  // The action keeps a reference to the caller's variable, which must outlive the wait. Callers
  // set it to -1 first, so an action that never runs is told apart from one that ran on any frame.
  std::function<void()> Mark(std::int64_t& frame) {
    return [this, &frame] { frame = Rt().Frame(); };
  }
};

TEST_F(TimingHelperTest, ActionsRunOnTheFrameTheirWaitEnds) {
  for (const auto& h : kHelpers) {
    Frames(1);  // start from a frame of its own, as a component would
    const std::int64_t start = Rt().Frame();
    std::int64_t zero = -1, negative = -1, three = -1, next = -1, second = -1;
    h.waitFrames(0, Mark(zero));
    h.waitFrames(-5, Mark(negative));
    EXPECT_EQ(zero, start) << h.name << ": no frames means inside the call";
    EXPECT_EQ(negative, start) << h.name;
    h.waitFrames(3, Mark(three));
    h.waitNextFrame(Mark(next));
    h.waitSeconds(1.0f, Mark(second));
    // Forty frames outlast the longest wait, 30, so the three pending actions are all due before
    // the checks.
    Frames(40);
    EXPECT_EQ(three, start + 3) << h.name;
    EXPECT_EQ(next, start + 1) << h.name;
    EXPECT_EQ(second, start + 30) << h.name << ": one second at 30 frames a second";
  }
}

TEST_F(TimingHelperTest, StopKillsAWaitingActionAndIgnoresEndedOrUnsetHandles) {
  for (const auto& h : kHelpers) {
    int runs = 0;
    const auto handle = h.waitFrames(2, [&runs] { ++runs; });
    h.stop(handle);
    Frames(3);
    EXPECT_EQ(runs, 0) << h.name;
    const auto ended = h.waitFrames(1, [&runs] { ++runs; });
    Frames(1);
    EXPECT_EQ(runs, 1) << h.name;
    // Started before the stale stop so that there is a live sequence it could hit by mistake; runs
    // goes from 1 to 2 only if this one survives.
    const auto later = h.waitFrames(1, [&runs] { ++runs; });
    h.stop(ended);
    h.stop(platform::SequenceHandle{});
    Frames(1);
    EXPECT_EQ(runs, 2) << h.name << ": stopping a dead handle must not touch a newer sequence";
    (void)later;
  }
}

}  // namespace
