#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayViewFixture.h"
#include "platform/core/Tween.h"
#include "play/DropdownTime.h"
#include "play/ShowTimeSlider.h"

using Texts = std::vector<std::string>;

namespace {

class CountdownTimerTest : public testing_support::PlayViewFixture {
 protected:
  void SetUp() override {
    PlayViewFixture::SetUp();
    Open(Sound(SoundType::FARTING, 1));  // 1 s clip; 60 frames a second from here on
    ClearRecords();
  }
  static constexpr int kFps = 60;
  static std::string Play(std::int64_t frame) {
    return "f" + std::to_string(frame) + " play Audio/FARTING/FARTING_1";
  }
  static platform::Vector3 TimerScale() {
    return Timer().mP_Dropdown->Object().GetComponent<platform::Transform>()->localScale;
  }
  static bool Pulsing() { return platform::Tweens::IsTweening(1) && platform::Tweens::IsTweening(2); }
};

// A countdown counts whole seconds: its time shows at once, one second less each second, and the
// sound plays once when it reaches zero.
TEST_F(CountdownTimerTest, ACountdownShowsItsTimeAtOnceCountsWholeSecondsAndPlaysAtZero) {
  struct Case {
    int choice;
    const char* atOnce;
    const char* afterOneSecond;
    int playsAfterSeconds;  // -1: not waited for
  };
  const std::vector<Case> cases = {{1, "00:05", "00:04", 5},
                                   {2, "00:10", "00:09", 10},
                                   {4, "01:00", "00:59", -1},
                                   {5, "01:00:00", "59:59", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.atOnce);
    ClearRecords();
    ASSERT_TRUE(Choose(c.choice));
    const std::int64_t chosen = Rt().Frame();
    EXPECT_TRUE(Timer().IsCountDown());
    EXPECT_TRUE(TimeTextShown());
    EXPECT_EQ(TimeText(), c.atOnce);
    Frames(kFps - 1);
    EXPECT_EQ(TimeText(), c.atOnce) << "not a frame early";
    Frames(1);
    EXPECT_EQ(TimeText(), c.afterOneSecond);
    if (c.playsAfterSeconds < 0) {
      ASSERT_TRUE(Choose(0));
      continue;
    }
    Frames(kFps * (c.playsAfterSeconds - 1) - 1);
    EXPECT_EQ(TimeText(), "00:01");
    EXPECT_TRUE(audio.empty());
    Frames(1);
    EXPECT_EQ(audio, Texts{Play(chosen + kFps * c.playsAfterSeconds)});
    EXPECT_EQ(Source().Time(), 0.0f) << "from its beginning";
    EXPECT_EQ(TimeText(), "00:00");
    EXPECT_FALSE(TimeTextShown());
    EXPECT_FALSE(Timer().IsCountDown());
    EXPECT_EQ(Timer().mP_Dropdown->Value(), 0) << "the first choice again";
    EXPECT_TRUE(Item()->_isPlay);
    Frames(kFps);  // the clip ends
  }
}

TEST_F(CountdownTimerTest, ChoicesDuringACountdownStopRestartOrLeaveItAlone) {
  struct Case {
    const char* name;
    int second;         // the choice made 3 s into a 10 s countdown
    int playsAfter;     // seconds from the first choice; -1: never within 20 s
    const char* shown;  // the time text right after the second choice
  };
  const std::vector<Case> cases = {
      {"the first choice stops it without playing", 0, -1, "00:07"},
      {"another choice restarts the count with its own seconds", 1, 8, "00:05"},
      {"the chosen choice again changes nothing", 2, 10, "00:07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRecords();
    ASSERT_TRUE(Choose(2));
    const std::int64_t chosen = Rt().Frame();
    Frames(3 * kFps);
    ASSERT_TRUE(Choose(c.second));
    EXPECT_EQ(TimeText(), c.shown);
    EXPECT_EQ(Timer().IsCountDown(), c.second != 0);
    Frames(17 * kFps);
    Texts expected;
    if (c.playsAfter >= 0) {
      const std::int64_t played = chosen + kFps * c.playsAfter;
      expected = {Play(played), "f" + std::to_string(played + kFps) + " stop"};  // the 1 s clip ends
    }
    EXPECT_EQ(audio, expected);
  }
}

// A choice takes the play view's guides down, and a choice while a sound plays stops it and returns
// the item to idle.
TEST_F(CountdownTimerTest, ChoosingRemovesTheGuidesAndStopsAPlayingSound) {
  ASSERT_TRUE(Controller()._isShowTut_Hand) << "the install's first opening";
  ASSERT_TRUE(Controller()._guildTextObject);
  platform::SceneObject* guide = Controller()._guildTextObject.Get();
  ASSERT_TRUE(Choose(1));
  EXPECT_FALSE(Controller()._isShowTut_Hand);
  EXPECT_FALSE(Controller()._isShowGuild_Tap);
  EXPECT_FALSE(guide->ActiveSelf());
  ASSERT_TRUE(Choose(0));

  Tap();
  ASSERT_TRUE(Item()->_isPlay);
  ASSERT_TRUE(Choose(3));
  const std::string f = "f" + std::to_string(Rt().Frame());
  EXPECT_EQ(audio, (Texts{f + " play Audio/FARTING/FARTING_1", f + " stop"}));
  EXPECT_FALSE(Item()->_isPlay);
  EXPECT_EQ(Item()->skeletonSoundWave->AnimationName(), "ilde");
  EXPECT_EQ(Item()->skeletonMain->AnimationName(), "ilde");
}

// A tap during a countdown does not play: it pulses the timer for 2 s from that tap, and a second tap
// within them starts the 2 s again.
TEST_F(CountdownTimerTest, ATapDuringACountdownPulsesTheTimerForTwoSecondsFromThatTap) {
  ASSERT_TRUE(Choose(3));  // 30 s
  Frames(kFps);
  Tap();
  EXPECT_TRUE(Pulsing());
  Frames(10);
  EXPECT_GT(TimerScale().x, 1.0f) << "swinging towards 1.2";
  Frames(kFps * 3 / 2 - 10);
  Tap();  // 1.5 s after the first
  EXPECT_TRUE(Pulsing());
  Frames(2 * kFps - 1);
  EXPECT_TRUE(Pulsing()) << "2 s after the second tap, less a frame";
  Frames(1);
  EXPECT_FALSE(Pulsing());
  EXPECT_EQ(TimerScale(), (platform::Vector3{1, 1, 1}));
  EXPECT_TRUE(audio.empty());
  EXPECT_FALSE(Item()->_isPlay);
  EXPECT_TRUE(Calls({"Vibrate", "ActiveFlashLight"}).empty()) << "no vibration, no flash";
}

// Leaving the play view within the 2 s pauses the pulse routine without ending it: its tweens swing
// on until a later tap during a countdown ends them.
TEST_F(CountdownTimerTest, LeavingDuringAPulsePausesItsRoutineAndItsTweensRunOn) {
  ASSERT_TRUE(Choose(2));
  Tap();
  Frames(kFps / 2);
  BackButton();
  Frames(5 * 30);
  EXPECT_TRUE(Pulsing()) << "nothing ended them";
  EXPECT_TRUE(
      GameSingleton::Instance().GameTiming()->IsPaused(Controller()._coroutinHandleShowTimerModeText));

  Open(Sound(SoundType::FARTING, 1));
  EXPECT_TRUE(Pulsing()) << "coming back ends nothing either";
  ASSERT_TRUE(Choose(1));
  Tap();
  Frames(2 * kFps);
  EXPECT_FALSE(Pulsing()) << "the new tap ended the old pulse and its own has run out";
}

TEST_F(CountdownTimerTest, LeavingDuringACountdownFiresNothingAndComingBackStartsIdle) {
  ASSERT_TRUE(Choose(2));
  Frames(3 * kFps);
  BackButton();
  Frames(20 * 30);
  EXPECT_TRUE(audio.empty());
  EXPECT_TRUE(Timer().IsCountDown()) << "left as it was until the next enabling";
  Open(Sound(SoundType::FARTING, 1));
  EXPECT_EQ(Timer().mP_Dropdown->Value(), 0);
  EXPECT_FALSE(TimeTextShown());
  EXPECT_FALSE(Timer().IsCountDown());
  Tap();
  EXPECT_EQ(audio.size(), 1u) << "idle again: a tap plays";
}

TEST_F(CountdownTimerTest, WithoutATimeUpActionACountdownStaysAtZero) {
  Timer().SetActionOnTimeUp(nullptr);
  ASSERT_TRUE(Choose(1));
  Frames(6 * kFps);
  EXPECT_TRUE(audio.empty());
  EXPECT_EQ(TimeText(), "00:00");
  EXPECT_TRUE(Timer().IsCountDown());
  EXPECT_TRUE(TimeTextShown());
  EXPECT_EQ(Timer().mP_Dropdown->Value(), 1);
}

TEST_F(CountdownTimerTest, TheDropdownLoggerAndTheTimeSliderStandBeside) {
  auto& object = Rt().GetScene().Instantiate([](platform::SceneObject& root) {
    auto& dropdown = root.AddComponent<platform::Dropdown>();
    dropdown.options = {{"Off"}, {"5 s"}, {"10 s"}};
    root.AddComponent<DropdownTime>().mP_Dropdown = &dropdown;
    auto& slider = root.AddComponent<ShowTimeSlider>();
    slider.slider = &root.AddComponent<platform::Slider>();
    slider.textTime = &root.AddComponent<platform::Text>();
  });
  Frames(1);
  object.GetComponent<platform::Dropdown>()->SetValue(2);
  object.GetComponent<DropdownTime>()->ShowValue();
  object.GetComponent<ShowTimeSlider>()->ShowTime(75, 300);
  EXPECT_EQ(log.Texts(), (Texts{"Value: 2", "Item Text: [Off, 5 s, 10 s]"}));
  EXPECT_FLOAT_EQ(object.GetComponent<platform::Slider>()->Value(), 0.25f);
  EXPECT_EQ(object.GetComponent<platform::Text>()->GetText(), "01:15");
}

// A choice that the asset gives no seconds (a bad asset) is logged and leaves the timer idle, so the
// next tap plays instead of counting as a tap during a countdown.
TEST_F(CountdownTimerTest, AChoiceWithNoSecondsIsLoggedAndLeavesTheTimerIdle) {
  Timer().listTimer.resize(3);  // choices 3 to 5 have no seconds
  ASSERT_TRUE(Choose(4));
  EXPECT_EQ(log.Tagged(), (Texts{"error TimerDropdown: no seconds for choice 4"}));
  EXPECT_FALSE(Timer().IsCountDown());
  EXPECT_FALSE(TimeTextShown());
  EXPECT_EQ(Timer().mP_Dropdown->Value(), 0);
  Tap();
  EXPECT_EQ(audio, Texts{Play(Rt().Frame())});
}

}  // namespace
