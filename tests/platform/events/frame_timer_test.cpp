#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/events/FrameTimer.h"
#include "platform/events/Reactive.h"
#include "platform/core/Threads.h"

namespace {

using platform::FrameTimer;

class FrameTimerTest : public testing_support::PlatformFixture {
 protected:
  std::function<void()> Mark(std::string name) {
    return [this, name] { fired.push_back("f" + std::to_string(Rt().Frame()) + " " + name); };
  }
  std::vector<std::string> fired;
};

TEST_F(FrameTimerTest, FiresThatManyFramesLaterInMadeOrderAndNotAfterDisposal) {
  FrameTimer::After(2, Mark("two"));
  FrameTimer::After(1, Mark("one"));
  FrameTimer::After(1, Mark("one again"));
  auto cancelled = FrameTimer::After(1, Mark("cancelled"));
  cancelled.Dispose();
  Frames(1);
  EXPECT_EQ(fired, (std::vector<std::string>{"f1 one", "f1 one again"}));
  Frames(2);
  EXPECT_EQ(fired, (std::vector<std::string>{"f1 one", "f1 one again", "f2 two"}));
  EXPECT_EQ(FrameTimer::PendingCount(), 0u);
}

TEST_F(FrameTimerTest, AFrameIsCountedFromTheFrameOfTheRequestWhicheverPhaseItCameIn) {
  Frames(3);
  // Requested from the main-thread dispatch (before the reactive phase) of frame 4: due in frame 5.
  platform::MainThread::Post([this] { FrameTimer::After(1, Mark("posted")); });
  // Made while timers fire: a timer due at once waits for the next frame's pass.
  FrameTimer::After(1, [this] { FrameTimer::After(0, Mark("from a timer")); });
  Frames(1);
  EXPECT_TRUE(fired.empty());
  Frames(1);
  EXPECT_EQ(fired, (std::vector<std::string>{"f5 posted", "f5 from a timer"}));
}

}  // namespace
