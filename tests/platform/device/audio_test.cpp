/*
 * Checks how an audio source moves through its clip as frames advance, and which starts and stops
 * an observer is told of. Time is simulated: stepping the runtime moves the play position by one
 * frame's length, so positions and end frames can be computed exactly. The fixture's observer
 * stamps each event with the current frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/device/Audio.h"

using platform::AudioSource;

namespace {

// A clip of exactly `seconds` at 100 sample frames a second.
std::shared_ptr<platform::AudioClip> Clip(const std::string& path, double seconds) {
  // The cast drops any part of a sample frame, so lengths should be whole hundredths: 0.35 s gives
  // 35 sample frames.
  return std::make_shared<platform::AudioClip>(path, static_cast<std::int64_t>(seconds * 100), 100, 1);
}

class AudioTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    // A stop entry carries no clip path, so the clip it belongs to follows from the play before
    // it.
    platform::AudioSystem::Get().SetObserver([this](platform::AudioEventKind kind, const AudioSource& s) {
      events.push_back(std::to_string(Rt().Frame()) +
                       (kind == platform::AudioEventKind::Play ? " play " + s.Clip()->Path() : " stop"));
    });
  }
  AudioSource& MakeSource() { return Rt().GetScene().CreateObject("Speaker").AddComponent<AudioSource>(); }
  // The first frame (from now) at which the source reports the end of its clip, or -1 within `limit`.
  std::int64_t FrameOfEnd(const AudioSource& source, int limit) {
    // Steps a frame before looking, so the runtime really advances and the current frame is never
    // the answer. The exact comparison works because the position is held at the clip's length
    // rather than running past it.
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      if (source.Time() == source.Clip()->Length()) return Rt().Frame();
    }
    return -1;
  }
  std::vector<std::string> events;
};

// The end is reported exactly once a clip that does not loop has played through, at whatever frame
// rate, and never while it loops.
TEST_F(AudioTest, EndOfClipIsReportedExactlyAtTheLengthAndNeverWhileLooping) {
  struct Case {
    const char* name;
    double seconds;
    int frameRate;
    bool loop;
    std::int64_t endFrame;  // counted from the play; -1: never within 10 s
  };
  // The end falls on the first frame at or past the length: 0.35 s at 30 fps is 10.5 frames, so
  // frame 11.
  const std::vector<Case> cases = {
      {"1 s at 30 fps ends at the 30th frame", 1.0, 30, false, 30},
      {"1 s at 60 fps ends at the 60th frame", 1.0, 60, false, 60},
      {"0.35 s at 30 fps ends at the first frame past it", 0.35, 30, false, 11},
      {"0.01 s ends at the first frame", 0.01, 30, false, 1},
      {"a looping clip never ends", 0.35, 30, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old runtime is destroyed before the next is made, so two never exist at once. Sources
    // from the previous case go with it, which is why each case makes its own.
    runtime.reset();
    runtime = std::make_unique<platform::Runtime>(platform::RuntimeOptions{c.frameRate});
    AudioSource& source = MakeSource();
    source.loop = c.loop;
    source.SetClip(Clip("Audio/A", c.seconds));
    source.Play();
    const std::int64_t start = Rt().Frame();
    // Ten seconds' worth of frames at the case's own rate.
    const std::int64_t end = FrameOfEnd(source, 10 * c.frameRate);
    EXPECT_EQ(end < 0 ? -1 : end - start, c.endFrame);
    if (end < 0) {
      EXPECT_TRUE(source.IsPlaying());
      EXPECT_LT(source.Time(), source.Clip()->Length());
      continue;
    }
    EXPECT_FALSE(source.IsPlaying()) << "an ended clip is no longer playing";
    // More frames must neither rewind the position nor push it on.
    Frames(5);
    EXPECT_EQ(source.Time(), source.Clip()->Length()) << "the position stays at the end";
  }
}

TEST_F(AudioTest, PlayRestartsStopRewindsPauseHoldsAndTheObserverSeesStartsAndStops) {
  AudioSource& source = MakeSource();
  source.SetClip(Clip("Audio/A", 1.0));
  source.Play();
  Frames(10);
  EXPECT_FLOAT_EQ(source.Time(), 10.0f / 30);
  // At frame 10 this logs a second play with no stop between, as the expected events show.
  source.Play();
  EXPECT_EQ(source.Time(), 0.0f) << "a play while playing starts again from the beginning";
  Frames(3);
  // Pausing at frame 13 and resuming at 18 leaves no event; only the play position shows it.
  source.Pause();
  Frames(5);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 3.0f / 30) << "a paused source holds its position";
  source.UnPause();
  Frames(2);
  EXPECT_FLOAT_EQ(source.Time(), 5.0f / 30);
  // Three frames before the pause, two after it and this one make 6/30 s.
  source.mute = true;
  Frames(1);
  EXPECT_FLOAT_EQ(source.Time(), 6.0f / 30) << "muting does not stop it";
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_EQ(source.Time(), 0.0f);
  // Everything from here on happens in frame 21, so only the order of the entries tells the events
  // apart.
  source.Stop();  // not playing: no second stop
  source.Play();
  source.SetClip(Clip("Audio/B", 1.0));  // another clip stops it
  source.Play();
  source.Object().SetActive(false);  // disabling stops it
  // The refusal leaves a log line and no event.
  source.Play();                     // inactive: refused
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(events, (std::vector<std::string>{"0 play Audio/A", "10 play Audio/A", "21 stop",
                                              "21 play Audio/A", "21 stop", "21 play Audio/B", "21 stop"}));
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Can not play a disabled audio source"}));
}

TEST_F(AudioTest, TurningTheLoopOffLetsTheClipEndAtItsNextPassAndTheStopIsSeen) {
  AudioSource& source = MakeSource();
  source.loop = true;
  source.SetClip(Clip("Audio/A", 0.55));
  source.Play();
  // The clip has wrapped at 0.55 s and 1.1 s, leaving the position near 0.233 s. Neither wrap
  // reaches the observer.
  Frames(40);  // 1.33 s: past two ends
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 40.0 / 30 - 1.1, 1e-5) << "wrapped twice";
  source.loop = false;
  // The third pass ends at 1.65 s, which is 49.5 frames, so the end shows at frame 50. The result
  // is the runtime's frame number, not a count from this call.
  EXPECT_EQ(FrameOfEnd(source, 30), 50);
  EXPECT_EQ(events, (std::vector<std::string>{"0 play Audio/A", "50 stop"}));
}

TEST_F(AudioTest, ASourceWithoutAClipDoesNothing) {
  AudioSource& source = MakeSource();
  // Without a clip, a play is ignored: no event and no movement.
  source.Play();
  Frames(2);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);
  EXPECT_TRUE(events.empty());
}

}  // namespace
