/*
 * Plays scripts against a temporary data folder, then checks the trace lines and the record files
 * left behind. The fixture passes its folder to each run through `--data`, so a second run in the
 * same test starts from what the first one wrote. The last test plays no script: it calls
 * `UseDataFolders` directly and reads the resulting paths back from `Application`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "PlayerScript.h"
#include "platform/core/Runtime.h"
#include "platform/device/Application.h"
#include "player/DataFolders.h"

namespace {

using testing_support::Contains;
using testing_support::Kind;

// Hands back the trace lines and stores the exit status only when a pointer is given.
std::vector<std::string> PlayScript(const std::string& script, const std::vector<std::string>& extra,
                                    int* status = nullptr) {
  const auto run = testing_support::PlayScript(script, extra);
  if (status != nullptr) *status = run.status;
  return run.lines;
}

class DataTraceTest : public ::testing::Test {
 protected:
  std::vector<std::string> Data() const { return {"--data", data.Path().string()}; }
  testing_support::TempFolder data;
};

TEST_F(DataTraceTest, ASecondRunReadsWhatTheFirstRunSaved) {
  const auto first = PlayScript("frames 20\n", Data());
  EXPECT_TRUE(Contains(Kind(first, "log"), "log LoadLocalData"));
  EXPECT_TRUE(Contains(Kind(first, "log"), "log LoadLocalData -1"));
  EXPECT_TRUE(Kind(first, "error").empty());
  // The list is compared whole, so an extra save or another order fails too. `openCount` is
  // already 1 here, while the run that stops at frame 3 in the next test saves 0.
  EXPECT_EQ(
      Kind(first, "save"),
      (std::vector<std::string>{
          R"(save setting.data {"isShowRatePopup":false,"isSoundOn":true,"isFlashOn":true,"isVibrateOn":true,)"
          R"("openCount":1,"isPlayTut":false,"isShowShakeTut":false,"isFirstIntoGamePlay":false})",
          R"(save savegame.data {"gunIdUnlocked":[],"gunUsed":{}})"}));
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "setting.data"));
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "savegame.data"));

  const auto second = PlayScript("frames 20\n", Data());
  EXPECT_FALSE(Contains(Kind(second, "log"), "log LoadLocalData")) << "the settings record was read";
  EXPECT_FALSE(Contains(Kind(second, "log"), "log LoadLocalData -1")) << "the progress record was read";
  EXPECT_TRUE(Contains(Kind(second, "log"), "log ProcessAfterLoadLocalData"));
  // Only the progress record is written again; the settings that were read back cause no save in
  // these twenty frames.
  EXPECT_EQ(Kind(second, "save"),
            std::vector<std::string>{R"(save savegame.data {"gunIdUnlocked":[],"gunUsed":{}})"});
}

// Stream-buffer iterators skip no whitespace and binary mode converts no line ends, so the bytes
// come back unchanged.
std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(DataTraceTest, PendingSavesAreFlushedWhenTheScriptFailsAndACorruptRecordIsMovedAsideAndReplaced) {
  // The JSON stops after the colon, so it cannot parse. The temporary stream closes at the end of
  // this statement, before the player starts.
  std::ofstream(data.Path() / "setting.data") << "{\"isSoundOn\":";
  int status = 0;
  // Start-up reads the settings in frame 3; the failing line comes before that save is committed.
  const auto lines = PlayScript("frames 3\nnonsense\n", Data(), &status);
  EXPECT_EQ(status, 2);
  // With fewer than two lines, `size() - 2` would wrap around, so the test stops here.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "[f 3 t 0.100] error unknown command: nonsense");
  EXPECT_EQ(
      lines.back(),
      R"([f 3 t 0.100] save setting.data {"isShowRatePopup":false,"isSoundOn":true,"isFlashOn":true,)"
      R"("isVibrateOn":true,"openCount":0,"isPlayTut":false,"isShowShakeTut":false,"isFirstIntoGamePlay":false})");
  EXPECT_TRUE(Contains(Kind(lines, "error"),
                       "error EEEEEEEE :SaveStoreError: cannot read \"setting.data\": "
                       "not valid JSON; moved aside as \"setting.data.bad\""));
  EXPECT_EQ(FileText(data.Path() / "setting.data.bad"), "{\"isSoundOn\":");
  // The first brace of the save line opens the JSON, so the text from there on must equal the file
  // byte for byte.
  EXPECT_EQ(FileText(data.Path() / "setting.data"), lines.back().substr(lines.back().find('{')));
}

TEST_F(DataTraceTest, AnAssetFolderWithoutTheCatalogueGivesEmptyListsAndStillSaves) {
  const testing_support::TempFolder assets;
  auto args = Data();
  args.insert(args.end(), {"--assets", assets.Path().string()});
  const auto lines = PlayScript("frames 20\n", args);
  EXPECT_EQ(Kind(lines, "error"),
            (std::vector<std::string>{"error GunDataController: missing asset Database/SoundDatabase",
                                      "error GunDataController: missing asset Database/ModeSoundData"}));
  EXPECT_EQ(Kind(lines, "save").size(), 2u);
}

}  // namespace

namespace {

// The local pages of the web view: read from the first asset folder that has streaming assets, copied
// into a cache that lies inside the data folder.
TEST(DataFoldersTest, StreamingAssetsComeFromTheAssetFoldersAndTheCacheLiesInTheDataFolder) {
  const testing_support::TempFolder data, plain, withPages;
  std::filesystem::create_directories(withPages.Path() / "StreamingAssets");
  platform::Runtime runtime;
  // `plain` comes first but has no StreamingAssets folder, so the lookup passes over it to
  // `withPages`.
  player::UseDataFolders(data.Path(), {plain.Path().string(), withPages.Path().string()});
  EXPECT_EQ(platform::Application::TemporaryCacheFolder(), (data.Path() / "cache").string());
  EXPECT_EQ(platform::Application::StreamingAssetsFolder(), (withPages.Path() / "StreamingAssets").string());
  // A further call replaces the folders set before. The path expected here does not exist on disk.
  player::UseDataFolders(data.Path(), {plain.Path().string()});
  EXPECT_EQ(platform::Application::StreamingAssetsFolder(), (plain.Path() / "StreamingAssets").string())
      << "with none, the first folder's";
  // An empty list falls back to the bundled assets folder.
  player::UseDataFolders(data.Path(), {});
  EXPECT_EQ(platform::Application::StreamingAssetsFolder(),
            (std::filesystem::path(PRANK_BUNDLED_ASSETS_DIR) / "StreamingAssets").string());
}

}  // namespace
