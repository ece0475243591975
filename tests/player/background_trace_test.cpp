// The background picker through the player: the opener on the category list, the popup's grid once
// the background store has been started, a selection saved and shown behind the screens, and a
// rewarded unlock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayerScript.h"

using Lines = std::vector<std::string>;

namespace {

using testing_support::Contains;
using testing_support::Dumps;
using testing_support::Kind;
using testing_support::PlayerRun;

Lines BackgroundSaves(const Lines& lines) {
  Lines saves;
  for (const auto& line : Kind(lines, "save"))
    if (line.starts_with("save bg.data ")) saves.push_back(line);
  return saves;
}

long Locks(const Lines& dump) {
  return std::count(dump.begin(), dump.end(), "dump               lockView sprite=Sprites/UI/Lock");
}

class BackgroundTraceTest : public ::testing::Test {
 protected:
  PlayerRun Play(const std::string& script, bool startStore) {
    Lines args{"--data", data.Path().string()};
    if (startStore) args.emplace_back("--start-background-store");
    return testing_support::PlayScript(script, args);
  }
  testing_support::TempFolder data;
};

constexpr const char* kOpenPopup =
    "until visible SelectModeView\n"
    "tap SelectModeView/backgroundButton\n"
    "until visible SelectBackGroundUIPopup\n";

TEST_F(BackgroundTraceTest,
       TheOpenerShowsTheGridSelectingSavesAndShowsTheBackgroundAndAVideoUnlocksALockedOne) {
  const PlayerRun run = Play(std::string(kOpenPopup) +
                                 "dump\n"
                                 "tap Cell 0 to 1/Right/mainFuncButton\n"
                                 "frames 2\n"
                                 "# a locked background: the unlock popup and its rewarded video\n"
                                 "tap Cell 4 to 5/Left/mainFuncButton\n"
                                 "until visible UnlockBackgroundPopup\n"
                                 "tap UnlockBackgroundPopup/Panel/unlockButton\n"
                                 "until visible SelectBackGroundUIPopup\n"
                                 "frames 2\n"
                                 "dump\n"
                                 "tap Cell 4 to 5/Left/mainFuncButton\n"
                                 "frames 2\n"
                                 "dump\n",
                             true);
  ASSERT_EQ(run.status, 0) << run.err;
  const Lines& lines = run.lines;
  EXPECT_EQ(BackgroundSaves(lines),
            (Lines{
                R"(save bg.data {"backgroundIdUnlocked":[],"SelectedBackgroundId":0})",
                R"(save bg.data {"backgroundIdUnlocked":[],"SelectedBackgroundId":1})",
                R"(save bg.data {"backgroundIdUnlocked":[4],"SelectedBackgroundId":1})",
                R"(save bg.data {"backgroundIdUnlocked":[4],"SelectedBackgroundId":4})",
            }));
  EXPECT_TRUE(Contains(Kind(lines, "log"), "log Load Bg complete6"));
  EXPECT_TRUE(Contains(Kind(lines, "log"), "log Show video with code: 203"));
  const std::vector<Lines> dumps = Dumps(lines);
  ASSERT_EQ(dumps.size(), 3U);

  // Before any choice: six thumbnails in three rows, the first background selected, 4 and 5 locked.
  for (const char* line : {"dump   Background sprite=Sprites/Backgrounds/BG_0", "dump         Cell 4 to 5",
                           "dump               bgImage sprite=Sprites/Backgrounds/Thumbs/BG_5",
                           "dump               selectedState"})
    EXPECT_TRUE(Contains(dumps[0], line)) << line;
  EXPECT_EQ(Locks(dumps[0]), 2);

  // After the unlock: one lock left, and the current background is still the one chosen before.
  EXPECT_TRUE(Contains(dumps[1], "dump   Background sprite=Sprites/Backgrounds/BG_1"));
  EXPECT_EQ(Locks(dumps[1]), 1);

  // The unlocked background, tapped, is the current one.
  EXPECT_TRUE(Contains(dumps[2], "dump   Background sprite=Sprites/Backgrounds/BG_4"));

  // Each tap on a button clicks: the opener, three thumbnails and the unlock button.
  EXPECT_EQ(Kind(lines, "audio"), Lines(5, "audio effect Audio/UI/Click"));
}

TEST_F(BackgroundTraceTest, AnotherRunShowsTheSavedChoiceOnceTheStoreHasLoaded) {
  ASSERT_EQ(Play(std::string(kOpenPopup) + "tap Cell 2 to 3/Left/mainFuncButton\nframes 2\n", true).status,
            0);
  const PlayerRun again = Play("frames 3\ndump\n", true);
  EXPECT_TRUE(Contains(Kind(again.lines, "dump"), "dump   Background sprite=Sprites/Backgrounds/BG_2"));
  EXPECT_TRUE(Contains(again.lines, "[f 0 t 0.000] log BackgroundController"));
}

// As the app ships, nothing starts the store: the opener shows an empty grid and "bg.data" is never written.
TEST_F(BackgroundTraceTest, WithoutTheStoreStartedThePopupHasNothingToShow) {
  const PlayerRun run = Play("frames 2\ndump\n" + std::string(kOpenPopup) + "dump\n", false);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(BackgroundSaves(run.lines).empty());
  EXPECT_TRUE(Contains(Kind(run.lines, "log"), "log Total: 0"));
  const std::vector<Lines> dumps = Dumps(run.lines);
  ASSERT_EQ(dumps.size(), 2U);
  const Lines popup = testing_support::DumpSubtree(dumps[1], "dump   SelectBackGroundUIPopup [Visible]");
  ASSERT_FALSE(popup.empty());
  EXPECT_TRUE(std::none_of(popup.begin(), popup.end(),
                           [](const std::string& line) { return line.find("Cell ") != std::string::npos; }));
  // The loading view's percentage carries its localised word.
  EXPECT_TRUE(Contains(dumps[0], R"(dump       ProgressText text="Loading 10%")"));
}

}  // namespace
