// A popup reopened while its earlier showing still closes, through the player's trace: the new one
// keeps its own native advertisement slot.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "PlayerScript.h"

using Lines = std::vector<std::string>;

namespace {

using testing_support::Dumps;
using testing_support::DumpSubtree;
using testing_support::Kind;
using testing_support::PlayerRun;

// The settings popup closed and, two frames into its close, opened again: once the first has gone,
// the second shows its slot with its advertisement.
TEST(PopupReopenTraceTest, ASettingsPopupReopenedDuringItsCloseKeepsItsNativeSlot) {
  const testing_support::TempFolder folder;
  const auto answers = folder.Path() / "answers.json", network = folder.Path() / "native.json";
  std::ofstream(answers) << R"({"results": {"IsOnline": true, "IsConsentFlowFinish": true,
                                "GetRemoteConfigBoolValue": {"show_native_ads": true}}})";
  std::ofstream(network)
      << R"({"loads": [{"answer": "loaded", "afterFrames": 2, "headline": "Fresh bread"}]})";
  const PlayerRun run = testing_support::PlayScript(
      "until visible SelectModeView\ntap SettingButton\nuntil visible SettingPopup\nframes 40\n"
      "tap closeButton\nframes 2\ntap SettingButton\nuntil visible SettingPopup\nframes 40\ndump\n",
      {"--bridge", "android", "--android", answers.string(), "--native-ads", network.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Kind(run.lines, "error").empty());
  EXPECT_EQ(testing_support::Count(run.lines, "ui hidden SettingPopup"), 1) << "the first one has gone";
  const std::vector<Lines> dumps = Dumps(run.lines);
  ASSERT_EQ(dumps.size(), 1u);
  const Lines popup = DumpSubtree(dumps[0], "dump   SettingPopup [Visible]");
  EXPECT_TRUE(testing_support::Contains(
      popup, R"(dump     nativeView sprite=none native=shown headline="Fresh bread")"));
}

}  // namespace
