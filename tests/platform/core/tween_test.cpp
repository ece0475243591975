/*
 * Runs scale tweens on Transform components of scene objects and compares localScale after a
 * counted number of frames. Tweens::ScaleTo returns something whose setters chain ease, loops,
 * delay and id, and the id or the target later serves to find or kill the tween. Expected values
 * are worked out by hand from the linear ease at 30 frames a second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlatformFixture.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"

using platform::Tweens;
using platform::Vector3;

namespace {

class TweenTest : public testing_support::PlatformFixture {
 protected:
  platform::Transform& MakeTarget() {
    // A new scene object per call, so two targets in one test are independent. The scene owns
    // them, and the reference is good only until the object is destroyed.
    return Rt().GetScene().CreateObject("Timer").AddComponent<platform::Transform>();
  }
};

// The scale of a pulse (to 1.2 over 0.24 s, yoyo, endless, linear) at 30 frames a second, frame by
// frame: it starts moving the frame after it was made and swings back and forth without end.
TEST_F(TweenTest, AnEndlessLinearYoyoSwingsBetweenItsStartAndTarget) {
  auto& target = MakeTarget();
  Tweens::ScaleTo(target, {1.2f, 1.2f, 1}, 0.24f)
      .SetLoops(-1, platform::LoopMode::Yoyo)
      .SetEase(platform::Ease::Linear)
      .SetId(1);
  struct Sample {
    int frame;
    float scale;
  };
  // 0.24 s is 7.2 frames: the peak falls between frames 7 and 8, the return between 14 and 15.
  const std::vector<Sample> samples = {{0, 1.0f},
                                       {1, 1.0f + 0.2f / 7.2f},
                                       {3, 1.0f + 0.6f / 7.2f},
                                       {7, 1.0f + 1.4f / 7.2f},
                                       {8, 1.2f - 0.2f * 0.8f / 7.2f},
                                       {15, 1.0f + 0.2f * 0.6f / 7.2f},
                                       {300, 1.0f + 0.2f * 2.4f / 7.2f}};
  int at = 0;
  for (const Sample& s : samples) {
    // Sample frames are absolute, so only the difference to the last one is run. Frame 300 is 41
    // whole legs of 7.2 frames (295.2) plus 4.8. The 42nd leg leads down, and 2.4 frames of it
    // remain, hence 1 + 0.2 * 2.4 / 7.2.
    Frames(s.frame - at);
    at = s.frame;
    EXPECT_NEAR(target.localScale.x, s.scale, 1e-4) << "frame " << s.frame;
    EXPECT_FLOAT_EQ(target.localScale.z, 1.0f) << "frame " << s.frame;
  }
  EXPECT_TRUE(Tweens::IsTweening(1));
}

TEST_F(TweenTest, KillingByIdOrTargetLeavesTheScaleWhereItIs) {
  auto& timer = MakeTarget();
  auto& text = MakeTarget();
  Tweens::ScaleTo(timer, {2, 2, 1}, 1.0f).SetEase(platform::Ease::Linear).SetId(1);
  Tweens::ScaleTo(text, {2, 2, 1}, 1.0f).SetEase(platform::Ease::Linear).SetId(2);
  Tweens::ScaleTo(text, {3, 3, 1}, 1.0f).SetId(2);
  Frames(15);
  // Kills return how many tweens they ended: id 2 is shared by both tweens on text.
  EXPECT_EQ(Tweens::KillId(2), 2);
  const Vector3 left = text.localScale;
  EXPECT_EQ(Tweens::KillTarget(timer), 1);
  Frames(5);
  // 15 of 30 frames from 1 to 2 give 1.5, and the five frames after the kill change nothing.
  EXPECT_NEAR(timer.localScale.x, 1.5f, 1e-5) << "killed half way: not completed";
  EXPECT_EQ(text.localScale, left);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  EXPECT_EQ(Tweens::KillId(7), 0);
}

TEST_F(TweenTest, DelayFiniteLoopsAndTheStartValueTakenWhenItFirstMoves) {
  auto& target = MakeTarget();
  Tweens::ScaleTo(target, {2, 2, 1}, 0.5f)
      .SetEase(platform::Ease::Linear)
      .SetDelay(1.0f)
      .SetLoops(2, platform::LoopMode::Yoyo);
  Frames(20);
  target.localScale = {1.5f, 1.5f, 1};  // changed during the delay: the tween starts from here
  Frames(10);
  EXPECT_NEAR(target.localScale.x, 1.5f, 1e-5) << "1.0 s: the delay is just over";
  Frames(9);
  // Nine frames of a 15-frame leg are 0.6 of the way from 1.5, the value set during the delay, to
  // 2.
  EXPECT_NEAR(target.localScale.x, 1.5f + 0.5f * 0.6f, 1e-4);
  // The legs end in frame 60 and this runs to frame 69, so the tween has finished and left the
  // active list.
  Frames(30);
  EXPECT_EQ(target.localScale, (Vector3{1.5f, 1.5f, 1})) << "two yoyo cycles end where they started";
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenOnADestroyedTargetIsDropped) {
  auto& target = MakeTarget();
  // Endless, so it would never finish by itself; only the loss of its target can bring the count
  // to zero.
  Tweens::ScaleTo(target, {2, 2, 1}, 1.0f).SetLoops(-1);
  Rt().GetScene().Destroy(target.Object());
  Frames(2);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

}  // namespace
