// The play screen through the player's trace, as a prankster uses it: a countdown under a hidden UI,
// the sound setting kept across launches, the camera switched off while its permission is asked, and
// the tap guide of a sound opened after a countdown.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "PlayerScript.h"

using Lines = std::vector<std::string>;

namespace {

using testing_support::Count;
using testing_support::Dumps;
using testing_support::FrameOf;
using testing_support::Kind;
using testing_support::PlayerRun;

const std::string kCategoryList = "until visible SelectModeView\n";
const std::string kPlayView = "open FARTING 1\nuntil visible GunView\n";
const std::string kFart1 = "audio play Audio/FARTING/FARTING_1";

class PlayScreenTraceTest : public testing_support::OneInstallTest {
 protected:
  // A launch of the test's install in which nothing goes wrong.
  PlayerRun Play(const std::string& script, Lines extra = {}) {
    PlayerRun run = Launch(script, std::move(extra));
    EXPECT_TRUE(Kind(run.lines, "error").empty()) << Kind(run.lines, "error").front();
    return run;
  }
  testing_support::TempFolder folder;
};

// Set a timer, hide the UI: the countdown fires on time (60 frames a second on the play view), and a
// later tap on the fire area plays at once instead of counting as a tap during a countdown.
TEST_F(PlayScreenTraceTest, HidingTheUiLeavesACountdownRunningAndTheFireAreaLive) {
  const PlayerRun run = Play(kCategoryList + kPlayView +
                             "choose _timerDropdown 1\ntoggle hideUiButton off\nwait 6\n"
                             "tap fireAera\nframes 2\ndump\n");
  const long chosen = FrameOf(run.lines, "log Hide UI!");
  ASSERT_GE(chosen, 0);
  EXPECT_EQ(FrameOf(run.lines, kFart1), chosen + 5 * 60) << "5 s after the choice";
  EXPECT_EQ(Count(run.lines, kFart1), 2) << "the later tap plays too";
  const std::vector<Lines> dumps = Dumps(run.lines);
  ASSERT_EQ(dumps.size(), 1u);
  for (const auto& line : dumps[0])
    EXPECT_EQ(line.find("_timerDropdown"), std::string::npos) << "the timer's widgets hide with the UI";
}

// Sound switched off in one launch: in the next, the fired sound is muted from the first play,
// without opening the settings again.
TEST_F(PlayScreenTraceTest, SoundSwitchedOffStaysOffAtTheNextLaunch) {
  Play(kCategoryList + "tap SettingButton\nuntil visible SettingPopup\ntoggle soundToggle off\nframes 1\n");
  const PlayerRun next = Play(kCategoryList + kPlayView + "tap fireAera\nframes 1\n");
  const Lines audio = Kind(next.lines, "audio");
  ASSERT_FALSE(audio.empty());
  EXPECT_EQ(audio.front(), kFart1 + " muted");
}

// The camera switched on (asking for the permission) and off again before the answer: the grant that
// follows starts nothing, and the next switch-on shows the camera at once.
TEST_F(PlayScreenTraceTest, AGrantAfterTheCameraWasSwitchedOffStartsNothing) {
  const auto answers = folder.Path() / "answers.json";
  std::ofstream(answers) << R"({"results": {"IsOnline": true, "IsConsentFlowFinish": true,
                                "IsCameraPermissionGranted": false}})";
  const PlayerRun run = Play(kCategoryList + kPlayView +
                                 "toggle showCamToggle on\nframes 2\ntoggle showCamToggle off\nframes 2\n"
                                 "answer IsCameraPermissionGranted true\ncallback OnCameraPermissionGranted\n"
                                 "frames 3\ndump\ntoggle showCamToggle on\nframes 1\n",
                             {"--bridge", "android", "--android", answers.string()});
  EXPECT_EQ(Count(run.lines, "android RequestCameraPermission []"), 1);
  const long dumped = FrameOf(run.lines, "dump GameSingleton");  // 3 frames after the grant
  ASSERT_GE(dumped, 0);
  EXPECT_EQ(Count(run.lines, "camera start back 2340x1080@60"), 1);
  EXPECT_EQ(FrameOf(run.lines, "camera start back 2340x1080@60"), dumped)
      << "only at the user's second switch-on, after the dump";
  const std::vector<Lines> dumps = Dumps(run.lines);
  ASSERT_EQ(dumps.size(), 1u);
  for (const auto& line : dumps[0]) EXPECT_EQ(line.find("_rawImage"), std::string::npos);
}

// Leaving the play view during a countdown, then opening a sound never used before: its tap guide
// shows as it does for any first opening.
TEST_F(PlayScreenTraceTest, ASoundOpenedAfterACountdownShowsItsTapGuide) {
  const PlayerRun run =
      Play(kCategoryList + kPlayView +
           "choose _timerDropdown 1\nframes 30\ntap backButton\nuntil visible SelectGunView\n"
           "open FARTING 2\nuntil visible GunView\nframes 5\ndump\n");
  const std::vector<Lines> dumps = Dumps(run.lines);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(testing_support::Contains(dumps[0], R"(dump   TapToShoot text="Tap to fire")"));
}

}  // namespace
