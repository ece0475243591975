// The language through the player's trace: the user's choice kept for the next launch, a stored
// choice that cannot be used, and the order of the asset folders' tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AssetFolders.h"
#include "PlayerScript.h"

using Lines = std::vector<std::string>;

namespace {

using testing_support::Contains;
using testing_support::Dumps;
using testing_support::Kind;
using testing_support::PlayerRun;

const std::string kCategoryList = "until visible SelectModeView\n";
const std::string kChooseFrench =
    "tap SettingButton\nuntil visible SettingPopup\ntap languageButton\nuntil visible LanguagePopup\n"
    "toggle French on\nframes 1\n";
const std::string kAirhornTile = R"(dump             modeSoundName text=")";

class LanguageTraceTest : public testing_support::OneInstallTest {
 protected:
  // The one dump of a run.
  static Lines OnlyDump(const PlayerRun& run) {
    const std::vector<Lines> dumps = Dumps(run.lines);
    EXPECT_EQ(dumps.size(), 1u);
    return dumps.empty() ? Lines{} : dumps.front();
  }
};

// French chosen in one launch: the next starts in French, with the category list's names in French
// and the choice not saved again.
TEST_F(LanguageTraceTest, TheChosenLanguageIsTheLanguageOfTheNextLaunch) {
  const PlayerRun first = Launch(kCategoryList + kChooseFrench);
  EXPECT_TRUE(Contains(Kind(first.lines, "save"), R"(save language.data {"language":"French"})"));

  const PlayerRun next = Launch(kCategoryList + "dump\n");
  EXPECT_TRUE(Kind(next.lines, "error").empty()) << Kind(next.lines, "error").front();
  const Lines dump = OnlyDump(next);
  EXPECT_TRUE(Contains(dump, "dump language=French"));
  EXPECT_TRUE(Contains(dump, kAirhornTile + "Corne de brume\""));
  for (const auto& save : Kind(next.lines, "save"))
    EXPECT_FALSE(save.starts_with("save language.data")) << save;
}

// A stored choice that cannot be used leaves the default language, with an error line at the start
// that names it; an unreadable record is moved aside.
TEST_F(LanguageTraceTest, AStoredChoiceThatCannotBeUsedLeavesTheDefault) {
  const struct {
    std::string stored, error;
  } cases[] = {
      {R"({"language":"Klingon"})",
       R"(error Localization: no table for the chosen language "Klingon"; English is used)"},
      {R"({"language":)",
       R"(error Localization: the chosen language cannot be read (SaveStoreError: cannot read )"
       R"("language.data": not valid JSON; moved aside as "language.data.bad"); English is used)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    std::ofstream(data.Path() / "language.data") << c.stored;
    const PlayerRun run = Launch(kCategoryList + "dump\n");
    EXPECT_EQ(Kind(run.lines, "error"), Lines{c.error});
    EXPECT_TRUE(run.lines.front().ends_with("] " + c.error)) << "before anything else";
    EXPECT_TRUE(Contains(OnlyDump(run), "dump language=English"));
  }
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "language.data.bad"));
}

// An asset folder before the bundled ones that has its own French table: that table is the French
// one, whole; the bundled French table is not loaded at all, so its terms show as terms.
TEST_F(LanguageTraceTest, TheFirstAssetFolderWithALanguagesTableHasThatLanguage) {
  const testing_support::TempFolder own;
  std::filesystem::create_directories(own.Path() / "Localization");
  std::ofstream(own.Path() / "Localization" / "French.json") << R"({"key_mode_AIRHORN": "Klaxon"})";
  Lines assets{"--assets", own.Path().string()};
  for (const auto& folder : testing_support::BundledAssetFolders())
    assets.insert(assets.end(), {"--assets", folder.string()});
  const PlayerRun run =
      Launch(kCategoryList + kChooseFrench + "back\nframes 10\nback\nframes 10\ndump\n", assets);
  const Lines dump = OnlyDump(run);
  EXPECT_TRUE(Contains(dump, "dump language=French"));
  EXPECT_TRUE(Contains(dump, kAirhornTile + "Klaxon\""));
  EXPECT_TRUE(Contains(dump, kAirhornTile + "key_mode_FARTING\"")) << "the bundled French is not there";
}

}  // namespace
