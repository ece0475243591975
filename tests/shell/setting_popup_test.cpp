/*
 * Drives the settings popup through a headless runtime and checks what its three toggles show,
 * store, log and mute. A test opens the popup, either by tapping the real button or by pushing it
 * by name, steps frames until it is visible, then works the toggles as a user would. Effects are
 * read back from the fixture's recorded messages, log lines and saves, so the records are cleared
 * just before the step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "platform/device/SoundEffects.h"
#include "shell/SettingButton.h"

using platform::PopupContainer;
using platform::Ref;
using platform::Toggle;
using Texts = std::vector<std::string>;

namespace {

class SettingPopupTest : public testing_support::PopupFixture {
 protected:
  // The category list's button, pressed by the user.
  Ref<PopupContainer> OpenFromButton() {
    // The button is looked up as a child, so it needs a parent object to be placed under first.
    auto& screen = Rt().GetScene().CreateObject("Screen");
    PlaceSettingButton(screen);
    EXPECT_TRUE(screen.FindChild("SettingButton")->GetComponent<platform::Button>()->Tap());
    return Ref<PopupContainer>(Latest(GameConstants::POPUP_SETTING_NAME));
  }
  // The newest live object of that name's popup.
  PopupContainer* Latest(const std::string& name) {
    PopupContainer* found = nullptr;
    // The loop does not stop at a match: a later one replaces an earlier one, and objects already
    // marked for destruction are passed over. With no match the result is null.
    for (const auto& object : Rt().GetScene().Objects())
      if (object && !object->IsPendingDestroy() && object->Name() == name)
        found = object->GetComponent<PopupContainer>();
    return found;
  }
  static Toggle& Switch(const Ref<PopupContainer>& popup, const char* name) {
    return Part<Toggle>(popup, std::string("Toggles/") + name);
  }
};

// Each showing sets the three toggles from the store, and each assignment runs its handler: three log
// lines, the three stored values published again, three unchanged saves, and the stored sound state
// applied to both mutes.
TEST_F(SettingPopupTest, OpeningShowsTheStoredValuesAndPublishesThemAgain) {
  ToggleVibrateEvent off;
  platform::EventBroker::Default().Publish(off);
  // The frame lets the effects of the event land before the records are cleared, so the three
  // saves counted below belong to the opening alone.
  Frames(1);
  ClearRecords();
  Ref<PopupContainer> popup = OpenFromButton();
  ASSERT_TRUE(popup);
  // Taken before any frame is stepped. If the push happens in frame 10, the messages must carry
  // "f12 ", because the show begins two frames later.
  const std::int64_t pushed = Rt().Frame();
  EXPECT_EQ(popup->_customSortingOrder, 3277);
  UntilVisible(popup);
  const std::string shown = "f" + std::to_string(pushed + 2) + " ";
  EXPECT_EQ(messages, (Texts{shown + "sound on", shown + "vibrate off", shown + "flash on"}));
  const Texts lines = log.Texts();
  // Guards the begin() + 3 below; further log lines after the first three are allowed.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(Texts(lines.begin(), lines.begin() + 3), (Texts{"Sound On", "Vibration Off", "flashToggle On"}));
  EXPECT_TRUE(Switch(popup, "soundToggle").IsOn());
  EXPECT_FALSE(Switch(popup, "vibrationToggle").IsOn());
  EXPECT_TRUE(Switch(popup, "flashToggle").IsOn());
  ASSERT_EQ(saves.size(), 3u);
  EXPECT_EQ(saves[0], saves[2]) << "saved three times, unchanged";
  EXPECT_NE(saves[0].find(R"("isSoundOn":true,"isFlashOn":true,"isVibrateOn":false)"), std::string::npos);
  EXPECT_FALSE(platform::SoundEffects::Current().EffectsMuted());
  EXPECT_FALSE(Source().mute);
}

TEST_F(SettingPopupTest, SwitchingSoundMutesBothOutputsAtOnceAndTheStoreSavesIt) {
  Ref<PopupContainer> popup = Push(GameConstants::POPUP_SETTING_NAME);
  UntilVisible(popup);
  ClearRecords();
  Toggle& sound = Switch(popup, "soundToggle");
  ASSERT_TRUE(sound.Click());
  EXPECT_TRUE(platform::SoundEffects::Current().EffectsMuted());
  EXPECT_TRUE(Source().mute);
  // No frame has been stepped since the click, so the stored value changes within the click
  // itself.
  EXPECT_FALSE(Settings().IsSoundOn());
  Frames(1);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_NE(saves[0].find(R"("isSoundOn":false)"), std::string::npos);
  sound.UserSwitch(true);
  EXPECT_FALSE(platform::SoundEffects::Current().EffectsMuted());
  EXPECT_FALSE(Source().mute);

  // Vibration and flash only announce; the mutes stay as the sound switch left them.
  Switch(popup, "vibrationToggle").UserSwitch(false);
  // The log below covers everything since ClearRecords, so a toggle whose handler ran twice would
  // add a line and fail it.
  Switch(popup, "flashToggle").UserSwitch(false);
  EXPECT_FALSE(Source().mute);
  EXPECT_FALSE(Settings().IsVibrateOn());
  EXPECT_FALSE(Settings().IsFlashOn());
  EXPECT_EQ(log.Texts(), (Texts{"Sound Off", "Sound On", "Vibration Off", "flashToggle Off"}));
}

// A second opening is a new instance that shows what the first one caused to be stored.
TEST_F(SettingPopupTest, TheNextOpeningShowsWhatTheLastOneStored) {
  Ref<PopupContainer> first = Push(GameConstants::POPUP_SETTING_NAME);
  UntilVisible(first);
  Switch(first, "flashToggle").UserSwitch(false);
  ASSERT_TRUE(Part<platform::Button>(first, "closeButton").Tap());
  // The hide animation plus one frame, after which the reference must read as empty.
  Frames(kAnimationFrames + 1);
  EXPECT_FALSE(first) << "destroyed once hidden";
  EXPECT_FALSE(PopupStackRegistry::HasPopupBeingShown());

  Ref<PopupContainer> second = Push(GameConstants::POPUP_SETTING_NAME);
  UntilVisible(second);
  EXPECT_FALSE(Switch(second, "flashToggle").IsOn());
  EXPECT_TRUE(Switch(second, "soundToggle").IsOn());
}

TEST_F(SettingPopupTest, CaptionsAreLocalisedAndFollowTheLanguage) {
  Ref<PopupContainer> popup = Push(GameConstants::POPUP_SETTING_NAME);
  UntilVisible(popup);
  EXPECT_EQ(Label(popup, "Title"), "Settings");
  EXPECT_EQ(Label(popup, "Toggles/flashToggle/Label"), "Flashlight");
  // No frame is stepped after the switch: the visible labels must change within this call.
  platform::Localization::Get().SetCurrentLanguage("Spanish");
  EXPECT_EQ(Label(popup, "Title"), "Ajustes");
  EXPECT_EQ(Label(popup, "languageButton/Label"), "Idioma");
}

}  // namespace
