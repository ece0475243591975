/*
 * Plays a short clip through the sound effect player and checks when effects end, which settings
 * they get and which events the observer sees. Time passes through Frames, so the length of a clip
 * turns into a number of frames. The observer set in SetUp writes starts and stops into the
 * journal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/device/SoundEffects.h"

namespace {

using Effects = platform::SoundEffects;
using Texts = std::vector<std::string>;

class SoundEffectsTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    Effects::Current().SetObserver([this](Effects::EventKind kind, const platform::AudioClip* clip) {
      // The clip is read for Play alone; a stop of all effects is not about one clip, so the
      // pointer is not touched.
      journal.push_back(kind == Effects::EventKind::Play ? "play " + clip->Path() : "stop all");
    });
  }
  // 30 frames a second; a clip of 0.1 s lasts three frames.
  std::shared_ptr<platform::AudioClip> click =
      std::make_shared<platform::AudioClip>("Audio/UI/Click", 10, 100, 1);
  Texts journal;
};

TEST_F(SoundEffectsTest, AnEffectPlaysForItsClipsLengthWithTheDefaultsPutInForTheDefaultMarker) {
  auto& effects = Effects::Current();
  effects.defaultVolume = 0.8f;
  ASSERT_TRUE(effects.Play(click));
  ASSERT_EQ(effects.PlayingEffects().size(), 1U);
  const auto played = effects.PlayingEffects().front();
  EXPECT_EQ(played.settings.volume, 0.8f);
  EXPECT_EQ(played.settings.pitch, 1.0f);
  EXPECT_FALSE(played.settings.loop);
  // Two effects now run side by side. At pitch 2 the clip takes 0.1 / 2 = 0.05 s, or 1.5 frames,
  // so it is gone after two frames while the first needs three.
  effects.Play(click, {.loop = false, .volume = 0.5f, .pitch = 2.0f});
  Frames(2);
  EXPECT_EQ(effects.PlayingEffects().size(), 1U) << "at double pitch the second ended after 0.05 s";
  Frames(1);
  EXPECT_TRUE(effects.PlayingEffects().empty());
  effects.Play(click, {.loop = true});
  Frames(100);
  EXPECT_EQ(effects.PlayingEffects().size(), 1U) << "a looping effect never ends by itself";
  effects.StopAllEffects();
  effects.StopAllEffects();
  EXPECT_TRUE(effects.PlayingEffects().empty());
  EXPECT_EQ(journal, (Texts{"play Audio/UI/Click", "play Audio/UI/Click", "play Audio/UI/Click", "stop all"}))
      << "a stop that ends nothing is not an event";
}

TEST_F(SoundEffectsTest, MutedOrWithoutAClipNothingStarts) {
  auto& effects = Effects::Current();
  effects.SetEffectsMuted(true);
  EXPECT_FALSE(effects.Play(click));
  // Unmuted first, so that the missing clip is the sole reason for the next refusal.
  effects.SetEffectsMuted(false);
  EXPECT_FALSE(effects.Play(nullptr));
  EXPECT_TRUE(effects.PlayingEffects().empty());
  EXPECT_TRUE(journal.empty());
}

}  // namespace
