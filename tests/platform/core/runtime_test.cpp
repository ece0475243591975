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
