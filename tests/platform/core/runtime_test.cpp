#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "PlatformFixture.h"
#include "platform/core/Runtime.h"

namespace {

class RuntimeTest : public testing_support::PlatformFixture {};

TEST_F(RuntimeTest, AFrameThatThrowsLeavesTheRuntimeSteppable) {
  bool fail = true;
  std::vector<std::int64_t> frameWork, uiWork, joined;
  Rt().AddPhaseWork(platform::FramePhase::Frame, [&] {
    frameWork.push_back(Rt().Frame());
    if (!fail) return;
    fail = false;
    // Registered during the failing phase: it must still join the phase lists.
    Rt().AddPhaseWork(platform::FramePhase::Frame, [&] { joined.push_back(Rt().Frame()); });
    throw std::runtime_error("broken");
  });
  Rt().AddPhaseWork(platform::FramePhase::Ui, [&] { uiWork.push_back(Rt().Frame()); });

  EXPECT_THROW(Rt().StepFrame(), std::runtime_error);
  EXPECT_FALSE(Rt().InPhase(platform::FramePhase::Frame));
  ASSERT_NO_THROW(Rt().StepFrames(2));
  EXPECT_EQ(frameWork, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(uiWork, (std::vector<std::int64_t>{2, 3}));
  EXPECT_EQ(joined, (std::vector<std::int64_t>{2, 3}));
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

}  // namespace
