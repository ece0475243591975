// The popups and the camera preview through the player's trace: the settings, language, rating, alert
// and lost-internet popups, their advertisements, and the play view's camera toggle.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "PlayerScript.h"

using Lines = std::vector<std::string>;

namespace {

using testing_support::AndroidAnswers;
using testing_support::At;
using testing_support::Contains;
using testing_support::Count;
using testing_support::Dumped;
using testing_support::Dumps;
using testing_support::FrameOf;
using testing_support::Kind;
using testing_support::PlayerRun;

class PopupsTraceTest : public ::testing::Test {
 protected:
  // On the Android bridge with these answers, so every call to the phone is a trace line.
  PlayerRun Play(const std::string& script, const std::string& answers = AndroidAnswers(), Lines extra = {}) {
    const auto path = folder.Path() / ("answers" + std::to_string(++runs) + ".json");
    std::ofstream(path) << answers;
    extra.insert(extra.end(), {"--bridge", "android", "--android", path.string()});
    PlayerRun run = testing_support::PlayScript(script, extra);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Kind(run.lines, "error").empty()) << Kind(run.lines, "error").front();
    return run;
  }
  testing_support::TempFolder folder;
  int runs = 0;
};

const std::string kCategoryList = "until visible SelectModeView\n";
const std::string kOpenSettings = "tap SettingButton\nuntil visible SettingPopup\n";
const std::string kPlayView = "open FARTING 1\nuntil visible GunView\n";

// The settings popup opens from the category list and shows the stored values; each switch is saved;
// once sound is off the next play on the play view is muted but still animates, with the flash and
// without the vibration, as the other two switches say.
TEST_F(PopupsTraceTest, SettingsShowAndChangeTheStoredValuesAndSoundOffMutesThePlaysAtOnce) {
  const PlayerRun run = Play(
      kCategoryList + kPlayView + "tap fireAera\ntap backButton\nuntil visible SelectGunView\nback\n" +
      kCategoryList + kOpenSettings + "dump\ntoggle soundToggle off\ntoggle vibrationToggle off\nframes 1\n" +
      "tap closeButton\nframes 8\n" + kPlayView + "tap fireAera\nframes 1\ndump\n");
  const Lines& lines = run.lines;
  const std::vector<Lines> dumps = Dumps(lines);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(Dumped(dumps[0], "soundToggle"), "soundToggle toggle=on");
  EXPECT_EQ(Dumped(dumps[0], "vibrationToggle"), "vibrationToggle toggle=on");
  EXPECT_EQ(Dumped(dumps[0], "flashToggle"), "flashToggle toggle=on");
  const long shown = FrameOf(lines, "ui show SettingPopup");
  EXPECT_EQ(At(lines, shown),
            (Lines{"ui show SettingPopup", "log Sound On", "log Vibration On", "log flashToggle On",
                   R"(android GetRemoteConfigBoolValue ["show_native_ads"])"}));
  const Lines saves = Kind(lines, "save");
  const std::string offOff = R"("isSoundOn":false,"isFlashOn":true,"isVibrateOn":false)";
  EXPECT_TRUE(std::any_of(saves.begin(), saves.end(),
                          [&](const std::string& s) { return s.find(offOff) != s.npos; }));

  const Lines plays = Kind(lines, "audio");
  ASSERT_GE(plays.size(), 3u);
  EXPECT_EQ(plays.front(), "audio play Audio/FARTING/FARTING_1") << "heard before the switch";
  EXPECT_EQ(plays[plays.size() - 2], "audio play Audio/FARTING/FARTING_1 muted") << "unheard after it";
  const long mutedPlay = FrameOf(lines, "audio play Audio/FARTING/FARTING_1 muted");
  const Lines playFrame = At(lines, mutedPlay);
  EXPECT_TRUE(Contains(playFrame, "android ActiveFlashLight []"));
  EXPECT_FALSE(Contains(playFrame, "android Vibrate []"));
  EXPECT_EQ(Dumped(dumps[1], "SoundWave"), "SoundWave anim=speak") << "the play still animates";
}

// The language popup, opened from the settings popup, switches every shown localised text at once and
// stays open.
TEST_F(PopupsTraceTest, TheLanguagePopupSwitchesEveryShownTextAtOnceAndStaysOpen) {
  const PlayerRun run = Play(kCategoryList + kOpenSettings +
                             "tap languageButton\nuntil visible LanguagePopup\ntoggle French on\ndump\n"
                             "toggle Spanish on\nframes 10\ndump\n");
  const std::vector<Lines> dumps = Dumps(run.lines);
  ASSERT_EQ(dumps.size(), 2u);
  const Lines &french = dumps[0], &spanish = dumps[1];
  for (const auto& [lines, title, sound, language] : {std::tuple{french, "Paramètres", "Son", "French"},
                                                      std::tuple{spanish, "Ajustes", "Sonido", "Spanish"}}) {
    SCOPED_TRACE(language);
    EXPECT_TRUE(Contains(lines, std::string("dump     Title text=\"") + title + "\""))
        << "the settings popup";
    EXPECT_TRUE(Contains(lines, std::string("dump         Label text=\"") + sound + "\""));
    EXPECT_TRUE(Contains(lines, std::string("dump language=") + language));
    EXPECT_TRUE(Contains(lines, "dump   LanguagePopup [Visible]"));
    EXPECT_TRUE(Contains(lines, std::string("dump       ") + language + " toggle=on"));
  }
  EXPECT_TRUE(Contains(spanish, "dump       French toggle=off"));
}

// Opened by the play view's second on-screen back: confirm sends "rate_game" with the stars chosen
// and opens the Android side's rating dialog only from 3 stars up.
TEST_F(PopupsTraceTest, TheRatingPopupReportsTheStarsAndOpensTheDialogFromThree) {
  for (const int stars : {2, 3, 5}) {
    SCOPED_TRACE(std::to_string(stars) + " stars");
    const std::string star = "Star" + std::to_string(stars);
    const PlayerRun run =
        Play(kCategoryList + kPlayView + "tap backButton\nframes 2\n" + kPlayView +
             "tap backButton\nuntil visible RatePopup\ntap " + star + "\ntap confirmButton\nframes 1\n");
    const Lines& lines = run.lines;
    EXPECT_EQ(Count(lines, "ui show RatePopup"), 1);
    const std::string event =
        R"(android LogEvent ["rate_game","{\\"star\\":\\")" + std::to_string(stars) + R"(\\"}"])";
    EXPECT_EQ(Count(lines, event), 1);
    EXPECT_EQ(Count(lines, "android OpenRate []"), stars >= 3 ? 1 : 0);
    EXPECT_EQ(Count(lines, "ui hide RatePopup"), 0) << "confirm leaves it open";
  }
}

// The script's way into the play view refuses what a user could not open from a tile.
TEST(OpenCommandTest, OnlyALoadedUnlockedCatalogueSoundOpensOnAHiddenPlayView) {
  const struct {
    std::string script, error;
  } cases[] = {
      {"open FARTING 1\n", "open FARTING 1: the play view is not loaded yet"},
      {kCategoryList + "open WHISTLE 1\n", "open WHISTLE 1: no such category"},
      {kCategoryList + "open FARTING 99\n", "open FARTING 99: the catalogue has no such sound"},
      {kCategoryList + "open GUN 9\n", "open GUN 9: it is locked"},
      {kCategoryList + kPlayView + "open FARTING 2\n", "open FARTING 2: the play view is shown already"},
      {kCategoryList + "open FARTING\n", "open needs a category and a sound number: open CATEGORY ID"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const PlayerRun run = testing_support::PlayScript(c.script);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Kind(run.lines, "error"), Lines{"error " + c.error});
  }
}

const std::string kCameraAnswers = AndroidAnswers(R"("IsCameraPermissionGranted": false)");

// The first switch-on asks for the permission and shows nothing; the grant shows the back camera
// without a second tap; later switches ask nothing and reuse the camera; leaving stops it.
TEST_F(PopupsTraceTest, TheCameraToggleAsksOnceAndAGrantShowsThePreviewWithoutASecondTap) {
  const PlayerRun run =
      Play(kCategoryList + kPlayView +
               "toggle showCamToggle on\nframes 3\ndump\nanswer IsCameraPermissionGranted true\n"
               "callback OnCameraPermissionGranted\nframes 1\ndump\n"
               "toggle showCamToggle off\ntoggle showCamToggle on\nframes 1\ntap backButton\n",
           kCameraAnswers);
  const Lines& lines = run.lines;
  EXPECT_EQ(Count(lines, "android RequestCameraPermission []"), 1) << "asked once";
  EXPECT_EQ(FrameOf(lines, "camera start back 2340x1080@60"),
            FrameOf(lines, "android RequestCameraPermission []") + 3)
      << "at the grant, with no second switch";
  EXPECT_EQ(Kind(lines, "camera"), (Lines{"camera start back 2340x1080@60", "camera stop back",
                                          "camera start back 2340x1080@60", "camera stop back"}));
  const std::vector<Lines> dumps = Dumps(lines);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(Dumped(dumps[0], "_rawImage"), "") << "nothing shows while the permission is asked";
  EXPECT_EQ(Dumped(dumps[0], "showCamToggle"), "showCamToggle toggle=on");
  EXPECT_EQ(Dumped(dumps[1], "_rawImage"), "_rawImage texture=camera:back:playing");
  EXPECT_TRUE(Contains(At(lines, FrameOf(lines, "ui hide GunView")), "camera stop back"))
      << "leaving the play view stops the camera";
}

// A denial with "ShowAlert" opens the alert with the two terms, and its confirm opens the app's
// settings page; any other denial only switches the toggle off.
TEST_F(PopupsTraceTest, ADenialSwitchesTheToggleOffAndShowAlertOpensTheAlert) {
  for (const std::string instruction : {"ShowAlert", "Later"}) {
    SCOPED_TRACE(instruction);
    const std::string callbacks = R"({"RequestCameraPermission": [{"method": "OnCameraPermissionDenied", )"
                                  R"("argument": ")" +
                                  instruction + R"(", "afterFrames": 2}]})";
    const PlayerRun run = Play(kCategoryList + kPlayView + "toggle showCamToggle on\nframes 30\ndump\n" +
                                   (instruction == "ShowAlert" ? "tap confirmButton\nframes 1\n" : ""),
                               AndroidAnswers(R"("IsCameraPermissionGranted": false)", callbacks));
    const Lines& lines = run.lines;
    const std::vector<Lines> dumps = Dumps(lines);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(Dumped(dumps[0], "showCamToggle"), "showCamToggle toggle=off");
    EXPECT_TRUE(Kind(lines, "camera").empty());
    if (instruction != "ShowAlert") {
      EXPECT_EQ(Count(lines, "ui show AlertPopup"), 0);
      continue;
    }
    EXPECT_EQ(Dumped(dumps[0], "Title"), R"(Title text="Permission needed")");
    EXPECT_EQ(Dumped(dumps[0], "Message"),
              R"(Message text="Allow camera access in the settings to show the camera behind the sound.")");
    const long confirmed = FrameOf(lines, "android ShowAppSetting []");
    ASSERT_GT(confirmed, 0);
    EXPECT_EQ(FrameOf(lines, "ui hide AlertPopup"), confirmed) << "the action, then the close";
  }
}

TEST_F(PopupsTraceTest, APhoneWithoutCamerasLosesTheCameraToggle) {
  const PlayerRun run = Play(kCategoryList + kPlayView + "toggle showCamToggle on\nframes 1\ndump\n",
                             AndroidAnswers(R"("IsCameraPermissionGranted": true)"), {"--cameras", "none"});
  const std::vector<Lines> dumps = Dumps(run.lines);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(Dumped(dumps[0], "showCamToggle"), "");
  EXPECT_NE(Dumped(dumps[0], "loopButton"), "") << "the rest of the play view is there";
  EXPECT_TRUE(Kind(run.lines, "camera").empty());
  const PlayerRun bad = testing_support::PlayScript("frames 1\n", {"--cameras", "back,side"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "--cameras takes back and front, comma-separated, or none, for example back,front\n");
}

TEST_F(PopupsTraceTest, TheLostInternetPopupsButtonOpensTheInternetSettingsAndThePopupStays) {
  const PlayerRun run =
      Play(kCategoryList +
           "callback OnNetworkLost\nuntil visible LostInternetPopup\n"
           "tap LostInternetPopup/Settings\nframes 1\ntap LostInternetPopup/Settings\nframes 1\ndump\n");
  EXPECT_EQ(Count(run.lines, "android OpenInternetSetting []"), 2);
  EXPECT_TRUE(Contains(Kind(run.lines, "dump"), "dump   LostInternetPopup [Visible]"));
}

// The last advertisement put up in the frame: "ShowMRECT [3]", "ShowBanner []", or empty.
std::string LastShown(const Lines& frame) {
  std::string last;
  for (const auto& line : frame)
    if (line.starts_with("android ShowMRECT") || line.starts_with("android ShowBanner"))
      last = line.substr(8);
  return last;
}

// Each popup with the hooks puts the rectangle up at position 3 one frame after its show begins (the
// banner in its place while the phone says so), and when its hide begins brings back what was up when
// it began to show: over the category list, whose rectangle the phone has put up as the banner, the
// settings popup and the language popup above it both find the banner; on the play view both popups
// find the play view's rectangle.
TEST_F(PopupsTraceTest, EveryPopupPutsUpTheRectangleAndRestoresWhatItFound) {
  const PlayerRun list =
      Play(kCategoryList + kOpenSettings +
               "tap languageButton\nuntil visible LanguagePopup\nanswer GetRectAdType 0\n"
               "tap LanguagePopup/closeButton\nframes 8\ntap SettingPopup/closeButton\nframes 8\n",
           AndroidAnswers(R"("GetRectAdType": 2)"));
  const std::string callbacks =
      R"({"RequestCameraPermission": [{"method": "OnCameraPermissionDenied", "argument": "ShowAlert", )"
      R"("afterFrames": 2}]})";
  const PlayerRun play =
      Play(kCategoryList + kPlayView + "tap backButton\nframes 2\n" + kPlayView +
               "tap backButton\nuntil visible RatePopup\ntap noButton\nframes 8\n" + kPlayView +
               "toggle showCamToggle on\nuntil visible AlertPopup\ntap cancelButton\nframes 8\n",
           AndroidAnswers(R"("IsCameraPermissionGranted": false)", callbacks));
  const struct {
    const PlayerRun& run;
    std::string popup, putUp, restored;
  } cases[] = {
      {list, "SettingPopup", "ShowBanner []", "ShowBanner []"},
      {list, "LanguagePopup", "ShowBanner []", "ShowBanner []"},
      {play, "RatePopup", "ShowMRECT [3]", "ShowMRECT [3]"},
      {play, "AlertPopup", "ShowMRECT [3]", "ShowMRECT [3]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.popup);
    const long shown = FrameOf(c.run.lines, "ui show " + c.popup);
    const long hidden = FrameOf(c.run.lines, "ui hide " + c.popup);
    ASSERT_GT(shown, 0);
    ASSERT_GT(hidden, shown);
    EXPECT_EQ(LastShown(At(c.run.lines, shown)), "");
    EXPECT_EQ(LastShown(At(c.run.lines, shown + 1)), c.putUp);
    EXPECT_EQ(LastShown(At(c.run.lines, hidden)), c.restored);
  }
}

// With "show_native_ads" on, each popup's slot is the one native slot shown: the language popup's
// takes over from the settings popup's below it and hands back to it on closing; with the switch off
// no popup slot shows and nothing is loaded.
TEST_F(PopupsTraceTest, APopupsNativeSlotShowsAboveTheOnesBelowItOnlyWhileTheRemoteSwitchIsOn) {
  const std::string network = folder.Path() / "native.json";
  std::ofstream(network)
      << R"({"loads": [{"answer": "loaded", "afterFrames": 2, "headline": "Fresh bread"}]})";
  const std::string script = kCategoryList + kOpenSettings + "frames 40\ndump\n" +
                             "tap languageButton\nuntil visible LanguagePopup\nframes 40\ndump\n" +
                             "tap LanguagePopup/closeButton\nframes 40\ndump\n";
  const auto slotOf = [](const Lines& dump, const std::string& popup) {
    for (const auto& line : testing_support::DumpSubtree(dump, "dump   " + popup + " [Visible]"))
      if (line.starts_with("dump     nativeView ")) return line.substr(line.find(" native=") + 1);
    return std::string();
  };
  const std::string shown = R"(native=shown headline="Fresh bread")";

  const PlayerRun on =
      Play(script, AndroidAnswers(R"("GetRemoteConfigBoolValue": {"show_native_ads": true})"),
           {"--native-ads", network});
  const std::vector<Lines> dumps = Dumps(on.lines);
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(slotOf(dumps[0], "SettingPopup"), shown);
  EXPECT_EQ(slotOf(dumps[1], "SettingPopup"), "") << "deactivated under the language popup";
  EXPECT_EQ(slotOf(dumps[1], "LanguagePopup"), shown);
  EXPECT_EQ(slotOf(dumps[2], "SettingPopup"), shown) << "back on top once the language popup closed";

  const PlayerRun off = Play(script, AndroidAnswers(), {"--native-ads", network});
  const std::vector<Lines> plain = Dumps(off.lines);
  ASSERT_EQ(plain.size(), 3u);
  EXPECT_TRUE(Contains(plain[0], "dump   SettingPopup [Visible]"));
  EXPECT_EQ(slotOf(plain[0], "SettingPopup"), "");
  EXPECT_EQ(slotOf(plain[1], "LanguagePopup"), "");
  EXPECT_TRUE(std::none_of(off.lines.begin(), off.lines.end(), [](const std::string& l) {
    return l.find("] native load ") != std::string::npos;
  }));
}

}  // namespace
