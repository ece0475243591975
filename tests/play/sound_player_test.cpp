#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayViewFixture.h"
#include "foundation/ToggleEvents.h"
#include "platform/data/ObjectPool.h"
#include "platform/events/EventBroker.h"

using testing_support::MakeSound;
using Texts = std::vector<std::string>;

namespace {

class SoundPlayerTest : public testing_support::PlayViewFixture {
 protected:
  std::string F(std::int64_t frame, const std::string& what) {
    return "f" + std::to_string(frame) + " " + what;
  }
  static platform::SceneObject* AnimatedObject() { return Item()->anim.Get(); }
};

// What an opened sound shows, by its category: its play picture for five of them, an animated object
// at its path for all but two, and the notice for ASMR alone.
TEST_F(SoundPlayerTest, EachCategoryShowsItsPictureOrItsAnimatedObject) {
  struct Case {
    SoundType type;
    int id;
    bool picture;
    const char* animated;  // the spawned object's name, or null
    bool notice;
  };
  const std::vector<Case> cases = {
      {SoundType::FARTING, 1, false, "FARTING 1", false},     {SoundType::MEME, 3, true, nullptr, false},
      {SoundType::TASER, 2, true, "Taser FX", false},         {SoundType::GUN, 4, true, "Gun FX", false},
      {SoundType::EXPLOSION, 1, true, "Explosion FX", false}, {SoundType::CHRISMAST, 2, true, nullptr, false},
      {SoundType::SIREN, 3, false, "SIREN", false},           {SoundType::ASMR, 1, false, "ASMR 1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SoundTypeName(c.type));
    const auto sound = MakeSound(c.type, c.id, 0.5);
    Controller().Init(sound, true);
    ASSERT_NE(Item(), nullptr);
    EXPECT_EQ(Item()->sprVisualObj->sprite, c.picture ? sound->gamePlay : nullptr);
    if (c.animated == nullptr) {
      EXPECT_EQ(AnimatedObject(), nullptr);
      EXPECT_FALSE(Item()->skeletonMain);
    } else {
      ASSERT_NE(AnimatedObject(), nullptr);
      EXPECT_EQ(AnimatedObject()->Name(), c.animated);
      EXPECT_EQ(AnimatedObject()->Parent(), &Item()->sprVisualObj->Object());
      EXPECT_EQ(AnimatedObject()->GetComponent<platform::Transform>()->localScale,
                (platform::Vector3{1.05f, 1.05f, 1}));
      EXPECT_TRUE(Item()->skeletonMain);
    }
    EXPECT_EQ(Controller().notiText->Object().ActiveSelf(), c.notice);
  }
  Frames(1);
  int items = 0;
  for (const auto& object : Rt().GetScene().Objects())
    if (object && object->GetComponent<SoundController>() != nullptr) ++items;
  EXPECT_EQ(items, 1) << "each opening replaced the item of the one before";
}

// Every tap plays the clip from its beginning and restarts the main skeleton's speak animation; the
// sound wave goes on with its own; vibration and flash follow the settings at each play.
TEST_F(SoundPlayerTest, EachTapPlaysFromTheStartRestartsTheMainSkeletonAndReadsTheSettings) {
  Open(Sound(SoundType::FARTING, 1));
  ClearRecords();
  const std::int64_t first = Rt().Frame();
  Tap();
  EXPECT_EQ(Item()->skeletonSoundWave->AnimationName(), "speak");
  EXPECT_EQ(Item()->skeletonMain->AnimationName(), "speak");
  const int waveStarts = Item()->skeletonSoundWave->StartCount();
  const int mainStarts = Item()->skeletonMain->StartCount();
  Frames(10);
  EXPECT_GT(Source().Time(), 0.0f);

  auto& broker = platform::EventBroker::Default();
  broker.Publish(ToggleVibrateEvent{false});
  const std::int64_t second = Rt().Frame();
  Tap();
  EXPECT_EQ(Source().Time(), 0.0f) << "the clip starts again";
  EXPECT_TRUE(Source().IsPlaying());
  EXPECT_EQ(Item()->skeletonMain->StartCount(), mainStarts + 2) << "through idle back to speak";
  EXPECT_DOUBLE_EQ(Item()->skeletonMain->StartTime(), Rt().Now());
  EXPECT_EQ(Item()->skeletonSoundWave->StartCount(), waveStarts) << "the sound wave runs on";

  broker.Publish(ToggleFlashEvent{false});
  broker.Publish(ToggleVibrateEvent{true});
  Frames(1);
  Tap();
  EXPECT_EQ(audio, (Texts{F(first, "play Audio/FARTING/FARTING_1"), F(second, "play Audio/FARTING/FARTING_1"),
                          F(second + 1, "play Audio/FARTING/FARTING_1")}));
  EXPECT_EQ(Calls({"Vibrate", "ActiveFlashLight"}),
            (Texts{F(first, "Vibrate"), F(first, "ActiveFlashLight"), F(second, "ActiveFlashLight"),
                   F(second + 1, "Vibrate")}));
}

TEST_F(SoundPlayerTest, AMutedSourceStillAnimatesVibratesAndFlashes) {
  Open(Sound(SoundType::FARTING, 1));
  GamePlaySound::Instance->OnOffSound(true);
  ClearRecords();
  Tap();
  EXPECT_TRUE(Source().mute);
  EXPECT_TRUE(Source().IsPlaying());
  EXPECT_EQ(Item()->skeletonMain->AnimationName(), "speak");
  EXPECT_EQ(Calls({"Vibrate", "ActiveFlashLight"}).size(), 2u);
}

// The item goes back to normal once, in the frame the clip ends; while the source loops it never does,
// and turning the loop off lets the clip end at its next pass.
TEST_F(SoundPlayerTest, TheEndOfAClipReturnsTheItemToNormalOnceAndNeverWhileLooping) {
  struct Case {
    const char* name;
    bool loop;
    int loopOffAfter;  // frames after the tap; negative: never
    int normalAfter;   // frames after the tap (at 60 a second); -1: not within 5 s
  };
  const std::vector<Case> cases = {
      {"a 1 s clip ends after 60 frames", false, -1, 60},
      {"a looping clip never ends", true, -1, -1},
      {"loop off at 2.5 s: the clip ends at 3 s", true, 150, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(Sound(SoundType::FARTING, 1));
    ASSERT_EQ(Rt().TargetFrameRate(), 60);
    if (c.loop) Controller().loopButton->Click();
    ASSERT_EQ(Source().loop, c.loop);
    ClearRecords();
    Tap();
    const std::int64_t tap = Rt().Frame();
    const int waveStarts = Item()->skeletonSoundWave->StartCount();
    std::int64_t normalAt = -1;
    for (int i = 0; i < 300; ++i) {
      if (i == c.loopOffAfter) Controller().loopButton->Click();
      Frames(1);
      if (normalAt < 0 && !Item()->_isPlay) normalAt = Rt().Frame();
    }
    EXPECT_EQ(normalAt < 0 ? -1 : normalAt - tap, c.normalAfter);
    if (c.normalAfter < 0) {
      EXPECT_EQ(Item()->skeletonSoundWave->AnimationName(), "speak");
      EXPECT_TRUE(audio.size() == 1u) << "played once, never stopped";
    } else {
      EXPECT_EQ(Item()->skeletonSoundWave->AnimationName(), "ilde");
      EXPECT_EQ(Item()->skeletonMain->AnimationName(), "ilde");
      EXPECT_EQ(Item()->skeletonSoundWave->StartCount(), waveStarts + 1) << "back to idle once";
      EXPECT_EQ(audio, (Texts{F(tap, "play Audio/FARTING/FARTING_1"), F(tap + c.normalAfter, "stop")}));
    }
    BackButton();
  }
}

TEST_F(SoundPlayerTest, PictureSoundsWithoutAnAnimatedObjectAnimateOnlyTheSoundWave) {
  Open(Sound(SoundType::MEME, 1));
  Tap();
  EXPECT_EQ(Item()->skeletonSoundWave->AnimationName(), "speak");
  EXPECT_EQ(Item()->anim.Get(), nullptr);
  Frames(31);  // the 0.5 s clip at 60 frames a second, and the frame it ends in
  EXPECT_FALSE(Item()->_isPlay);
  EXPECT_EQ(Item()->skeletonSoundWave->AnimationName(), "ilde");
}

// Disabling a playing item stops it, idles both skeletons, clears its picture and gives its animated
// object back to the pool, from which the next opening of the same kind takes it again.
TEST_F(SoundPlayerTest, DisablingAPlayingItemStopsItAndGivesItsObjectBack) {
  Open(Sound(SoundType::GUN, 1));
  Tap();
  SoundController& item = *Item();
  platform::SceneObject* effect = item.anim.Get();
  ASSERT_NE(effect, nullptr);
  ClearRecords();
  item.Object().SetActive(false);
  EXPECT_EQ(audio, (Texts{"f" + std::to_string(Rt().Frame()) + " stop"}));
  EXPECT_FALSE(item._isPlay);
  EXPECT_EQ(item.skeletonSoundWave->AnimationName(), "ilde");
  EXPECT_EQ(item.skeletonMain->AnimationName(), "ilde");
  EXPECT_EQ(item.sprVisualObj->sprite, nullptr);
  EXPECT_EQ(platform::ObjectPool::PooledCount("Anims/GunFx/Gun FX"), 1u);
  EXPECT_EQ(effect->Parent(), nullptr);

  BackButton();
  Open(MakeSound(SoundType::GUN, 7, 0.5));
  EXPECT_EQ(Item()->anim.Get(), effect) << "every GUN sound shares one effect object";
}

}  // namespace
