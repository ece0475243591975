// The common message popup's close button through the player's trace: it carries its caption in the
// current language, as the other popups' buttons do.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "PlayerScript.h"

using Lines = std::vector<std::string>;

namespace {

using testing_support::Dumps;
using testing_support::DumpSubtree;
using testing_support::PlayerRun;

// A locked sound with no rewarded video to unlock it opens the message popup; its close button reads
// "Close" in the language the previous launch chose.
TEST(CaptionsTraceTest, TheMessagePopupsCloseButtonIsCaptionedInTheCurrentLanguage) {
  const struct {
    std::string language, caption;
  } cases[] = {{"English", "Close"}, {"French", "Fermer"}, {"Spanish", "Cerrar"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const testing_support::TempFolder data;
    const auto answers = data.Path() / "answers.json";
    std::ofstream(answers) << R"({"results": {"IsOnline": true, "IsConsentFlowFinish": true,
                                  "IsRewardedVideoAvailable": false}})";
    std::ofstream(data.Path() / "language.data") << R"({"language":")" + c.language + R"("})";
    const PlayerRun run = testing_support::PlayScript(
        "until visible SelectModeView\nframes 1\ntap SelectModeView/scroller[4]/openButton\n"
        "until visible SelectGunView\nframes 1\ntap SelectGunView/scroller[17]/openGunViewButton\n"
        "until visible CommonMessagePopup\ndump\n",
        {"--bridge", "android", "--android", answers.string(), "--data", data.Path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Lines> dumps = Dumps(run.lines);
    ASSERT_EQ(dumps.size(), 1u);
    const Lines popup = DumpSubtree(dumps[0], "dump   CommonMessagePopup [Visible]");
    const auto close = std::find(popup.begin(), popup.end(), "dump     Close");
    ASSERT_NE(close, popup.end());
    ASSERT_NE(close + 1, popup.end());
    EXPECT_EQ(close[1], "dump       Label text=\"" + c.caption + "\"");
  }
}

}  // namespace
