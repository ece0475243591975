#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/core/Threads.h"
#include "platform/events/FrameTimer.h"
#include "platform/events/Reactive.h"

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

// A timer that throws, whatever it throws, is logged as a failing hook is, and the next timer due in
// the same frame still fires.
TEST_F(FrameTimerTest, ATimerThatThrowsLeavesTheNextTimerOfItsFrame) {
  const struct {
    std::function<void()> fail;
    std::string logged;
  } cases[] = {
      {[] { throw std::runtime_error("broken"); }, "error a frame timer failed: broken"},
      {[] { throw 7; }, "error a frame timer failed"},
  };
  for (const auto& c : cases) {
    fired.clear();
    log.Clear();
    FrameTimer::After(1, c.fail);
    FrameTimer::After(1, Mark("next"));
    Frames(1);
    EXPECT_EQ(fired, std::vector<std::string>{"f" + std::to_string(Rt().Frame()) + " next"}) << c.logged;
    EXPECT_EQ(log.Tagged(), std::vector<std::string>{c.logged});
  }
}

}  // namespace
