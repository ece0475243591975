// The main road through the player, on the Android bridge and the bundled catalogue: start-up, the
// category list, a category's sound list, a sound on the play view, back; rewarded unlocks; the grid
// shapes; native advertisement tiles loading, showing and expiring.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "AssetFolders.h"
#include "PlayerScript.h"

using Lines = std::vector<std::string>;

namespace {

using testing_support::Count;
using testing_support::Dumps;
using testing_support::FirstMissingInOrder;
using testing_support::Kind;
using testing_support::PlayerRun;

// The Android side answers online, with consent given, advertisements available and a rewarded
// video's reward 20 frames after each request; native advertisements on with a lifetime of 10 s.
std::string Answers(bool videoAvailable) {
  return testing_support::AndroidAnswers(
      std::string(R"("IsInterAdsAvailable": true, "IsRewardedVideoAvailable": )") +
          (videoAvailable ? "true" : "false") +
          R"(, "GetRemoteConfigBoolValue": {"show_native_ads": true}, "GetRemoteConfigIntValue": {"native_reload": 10})",
      R"({"ShowVideoAds": [{"method": "OnVideoRewardedWithCode", "argument": "{1}", "afterFrames": 20}]})");
}

class SelectionTraceTest : public ::testing::Test {
 protected:
  // Each run is a launch a day after the one before, on the test's data folder.
  PlayerRun Play(const std::string& script, bool videoAvailable = true, const std::string& nativeAds = "") {
    const auto answers = folder.Path() / "answers.json";
    std::ofstream(answers) << Answers(videoAvailable);
    Lines args{"--bridge",  "android",
               "--android", answers.string(),
               "--data",    data.Path().string(),
               "--clock",   "2027-03-" + std::to_string(10 + launches++) + "T12:00:00"};
    if (!nativeAds.empty()) {
      const auto file = folder.Path() / "native.json";
      std::ofstream(file) << nativeAds;
      args.insert(args.end(), {"--native-ads", file.string()});
    }
    PlayerRun run = testing_support::PlayScript(script, args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Kind(run.lines, "error").empty()) << Kind(run.lines, "error").front();
    return run;
  }
  testing_support::TempFolder folder, data;
  int launches = 0;
};

constexpr const char* kToMemeSounds =
    "until visible SelectModeView\n"
    "frames 1\n"
    "tap SelectModeView/scroller[4]/openButton\n"  // MEME, after FARTING, AIRHORN, HORROR and an ad
    "until visible SelectGunView\n"
    "frames 1\n";

// From a fresh data folder: a category tile, an unlocked sound, the play view plays it on a tap of its
// fire area; back to the sound list (interstitial 9999), back to the category list (9999 at that later
// showing); entering the sound list from the category list asked for 1991. Each tile clicks as it is
// tapped, as every button of the app does.
TEST_F(SelectionTraceTest, TheMainRoadOpensAndPlaysAChosenSoundAndComesBack) {
  const PlayerRun run = Play(std::string(kToMemeSounds) +
                             "tap SelectGunView/scroller[1]/openGunViewButton\n"  // MEME 2
                             "until visible GunView\n"
                             "frames 1\n"
                             "dump\n"
                             "tap fireAera\n"
                             "frames 3\n"
                             "tap GunView/allGameUi/backButton\n"
                             "until visible SelectGunView\n"
                             "frames 1\n"
                             "back\n"
                             "until visible SelectModeView\n"
                             "frames 1\n");
  EXPECT_EQ(
      FirstMissingInOrder(
          run.lines, {"ui visible SelectModeView", "audio effect Audio/UI/Click", "ui hidden SelectModeView",
                      "ui show SelectGunView", "ui visible SelectGunView", "android ShowInterAds [1991]",
                      "audio effect Audio/UI/Click", "ui hidden SelectGunView",
                      R"(android LogEvent ["use_gun","{\\"name\\":\\"2\\"}"])", "ui show GunView",
                      "ui visible GunView", "audio play Audio/MEME/MEME_2", "ui hide GunView",
                      "ui visible SelectGunView", "android ShowInterAds [9999]", "ui hidden SelectGunView",
                      "ui visible SelectModeView", "android ShowInterAds [9999]"}),
      "");
  EXPECT_EQ(Count(run.lines, "android ShowInterAds [9999]"), 2)
      << "none at the first showing of the category list";
  EXPECT_EQ(Count(run.lines, "android ShowInterAds [1991]"), 1);
  const Lines dump = Kind(run.lines, "dump");
  EXPECT_NE(std::find(dump.begin(), dump.end(), "dump     allGameUi"), dump.end());
  EXPECT_TRUE(std::any_of(dump.begin(), dump.end(), [](const std::string& l) {
    return l.ends_with(R"(soundName text="Meme 2")");
  })) << "the play view shows the chosen sound";
}

// A locked sound (MEME 14, entry 17) asks for the rewarded video with 99 + 14; the reward unlocks it
// for good ("savegame.data"), sends "unlock_gun" and opens it on the play view; the next run shows it
// unlocked.
TEST_F(SelectionTraceTest, ARewardedVideoUnlocksALockedSoundForGoodAndOpensIt) {
  const PlayerRun run = Play(std::string(kToMemeSounds) +
                             "dump\n"
                             "tap SelectGunView/scroller[17]/openGunViewButton\n"
                             "until visible GunView\n"
                             "frames 1\n"
                             "dump\n");
  const Lines dump = Kind(run.lines, "dump");
  const auto tile17 = std::find_if(dump.begin(), dump.end(), [](const std::string& l) {
    return l.find("SoundCellItem2 tile=sound name=\"Meme 14\"") != std::string::npos;
  });
  ASSERT_NE(tile17, dump.end());
  EXPECT_TRUE(tile17->ends_with("lock=on"));
  EXPECT_EQ(
      FirstMissingInOrder(
          run.lines, {"android ShowVideoAds [null,113]", "log [Hostra] OnAdsComplete  code: 113",
                      R"(android LogEvent ["unlock_gun","{\\"name\\":\\"14\\"}"])", "ui hidden SelectGunView",
                      "ui show GunView", "save savegame.data {\"gunIdUnlocked\":[74],\"gunUsed\":{}}",
                      "ui visible GunView"}),
      "");
  EXPECT_TRUE(std::any_of(dump.begin(), dump.end(),
                          [](const std::string& l) { return l.ends_with(R"(soundName text="Meme 14")"); }));
  EXPECT_EQ(Count(run.lines, "android ShowInterAds [9999]"), 0)
      << "a rewarded opening asks for no interstitial";

  const PlayerRun next = Play(std::string(kToMemeSounds) + "dump\n");
  const Lines again = Kind(next.lines, "dump");
  EXPECT_TRUE(std::any_of(again.begin(), again.end(), [](const std::string& l) {
    return l.find("tile=sound name=\"Meme 14\" lock=off") != std::string::npos;
  })) << "the lock stays off in the next run";
}

// A reward that comes once the user has gone back to the category list opens the sound on the play
// view alone: the category list goes, and the back key then leads to the sound list, also alone.
TEST_F(SelectionTraceTest, ARewardAfterLeavingTheSoundListOpensThePlayViewAlone) {
  const PlayerRun run = Play(std::string(kToMemeSounds) +
                             "tap SelectGunView/scroller[17]/openGunViewButton\n"  // the reward in 20 frames
                             "frames 2\n"
                             "back\n"
                             "until visible SelectModeView\n"
                             "until visible GunView\n"
                             "frames 1\n"
                             "dump\n"
                             "back\n"
                             "until visible SelectGunView\n"
                             "frames 1\n"
                             "dump\n");
  // The screen views a dump lists: those under the UI root that are not hidden.
  const auto views = [](const Lines& dump) {
    Lines shown;
    for (const auto& line : dump)
      if (line.starts_with("dump   ") && line[7] != ' ' && line.ends_with("]"))
        shown.push_back(line.substr(7));
    return shown;
  };
  const auto dumps = Dumps(run.lines);
  ASSERT_EQ(dumps.size(), 2U);
  EXPECT_EQ(views(dumps[0]), Lines{"GunView [Visible]"});
  EXPECT_EQ(views(dumps[1]), Lines{"SelectGunView [Visible]"});
  EXPECT_EQ(
      FirstMissingInOrder(run.lines, {"ui visible SelectModeView", "log [Hostra] OnAdsComplete  code: 113",
                                      "ui hidden SelectModeView", "ui show GunView"}),
      "");
}

TEST_F(SelectionTraceTest, WithoutARewardedVideoTheMessageShowsAndTheSoundStaysLocked) {
  const PlayerRun run = Play(std::string(kToMemeSounds) +
                                 "tap SelectGunView/scroller[17]/openGunViewButton\n"
                                 "until visible CommonMessagePopup\n"
                                 "dump\n"
                                 "frames 30\n",
                             false);
  const Lines dump = Kind(run.lines, "dump");
  for (const char* text : {R"(text="Video not available")", R"(text="Please try again later.")",
                           "tile=sound name=\"Meme 14\" lock=on"})
    EXPECT_TRUE(std::any_of(dump.begin(), dump.end(), [&](const std::string& l) {
      return l.find(text) != std::string::npos;
    })) << text;
  EXPECT_EQ(Count(run.lines, "ui show GunView"), 0);
  const Lines saves = Kind(run.lines, "save");
  EXPECT_FALSE(std::any_of(saves.begin(), saves.end(), [](const std::string& l) {
    return l.find(R"("gunIdUnlocked":[74])") != std::string::npos;
  })) << "nothing unlocked";
}

// What each entry of a list shows in the dump lines: "sound N", "category NAME", "ad", "empty".
std::map<int, std::string> Entries(const Lines& dump, const std::string& itemPrefix) {
  std::map<int, std::string> entries;
  int first = -1;
  for (const auto& line : dump) {
    const auto cell = line.find("Cell ");
    if (cell != std::string::npos && line.find(" to ", cell) != std::string::npos) {
      first = std::stoi(line.substr(cell + 5));
      continue;
    }
    const auto item = line.find(itemPrefix);
    const auto tile = line.find(" tile=");
    if (first < 0 || item == std::string::npos || tile == std::string::npos) continue;
    const int column = std::stoi(line.substr(item + itemPrefix.size()));
    std::string kind = line.substr(tile + 6);
    kind = kind.substr(0, kind.find(" badge=")).substr(0, kind.find(" lock="));
    entries[first + column] = kind;
  }
  return entries;
}

// The bundled catalogue's grids: 16 categories in 11 rows with advertisement tiles on the right of
// rows 1, 3, 5, 7 and 9 and an empty last tile; sound lists of 3, 5, 7, 10 and 15 sounds with the
// advertisement tiles of their size.
TEST_F(SelectionTraceTest, TheGridsOfTheBundledCatalogueHaveTheirShapes) {
  const PlayerRun modes = Play(
      "until visible SelectModeView\ndump\nscroll SelectModeView/scroller 5\ndump\n"
      "scroll SelectModeView/scroller 10\ndump\n");
  const auto entries = Entries(Kind(modes.lines, "dump"), "ModeCellItem");
  ASSERT_EQ(entries.size(), 22U) << "21 entries and the empty place of the last row";
  for (const int ad : {3, 7, 11, 15, 19}) EXPECT_EQ(entries.at(ad), "ad") << ad;
  EXPECT_EQ(entries.at(21), "empty");
  EXPECT_EQ(entries.at(20), R"(category name="Holiday bells")");
  EXPECT_EQ(entries.at(0), R"(category name="Fart")");

  struct SoundCase {
    int categoryEntry;
    int row;  // the category's row on the category list
    std::size_t entries;
    std::vector<int> ads;
  } cases[] = {{0, 0, 9, {3, 7}},               // FARTING, 7 sounds
               {1, 0, 6, {3}},                  // AIRHORN, 5
               {2, 1, 13, {3, 7, 11}},          // HORROR, 10
               {4, 2, 20, {3, 7, 11, 15, 19}},  // MEME, 15
               {20, 10, 3, {}}};                // CHRISMAST, 3
  for (const SoundCase& c : cases) {
    const PlayerRun run =
        Play("until visible SelectModeView\nframes 1\nscroll SelectModeView/scroller " +
             std::to_string(c.row) + "\ntap SelectModeView/scroller[" + std::to_string(c.categoryEntry) +
             "]/openButton\nuntil visible SelectGunView\nframes 1\ndump\n");
    const auto sounds = Entries(Kind(run.lines, "dump"), "SoundCellItem");
    const std::size_t places = (c.entries + 2) / 3 * 3;
    ASSERT_EQ(sounds.size(), places) << "category entry " << c.categoryEntry;
    std::vector<int> ads;
    for (const auto& [entry, kind] : sounds) {
      if (kind == "ad") ads.push_back(entry);
      EXPECT_EQ(kind == "empty", static_cast<std::size_t>(entry) >= c.entries) << entry;
    }
    EXPECT_EQ(ads, c.ads) << "category entry " << c.categoryEntry;
  }
}

// An advertisement tile shows its placeholder until the network loads an advertisement, then its
// contents; once the advertisement has expired it is taken down, and the next one shows.
TEST_F(SelectionTraceTest, AnAdvertisementTileShowsItsPlaceholderThenItsAdvertisementUntilItExpires) {
  const std::string network = R"({
    "initialiseAfterFrames": 1,
    "loads": [
      {"answer": "loaded", "afterFrames": 2, "headline": "Fresh bread", "callToAction": "Order",
       "icon": "Native/Icon", "images": ["Native/Bread"], "paid": [1500]},
      {"answer": "unanswered"}
    ]})";
  const PlayerRun run =
      Play("until visible SelectModeView\ndump\nwait 1.1\ndump\nwait 11\ndump\n", true, network);
  const Lines dump = Kind(run.lines, "dump");
  // Each dump lists the two advertisement tiles on screen (entries 3 and 7).
  Lines states;
  for (const auto& line : dump)
    if (const auto at = line.find(" native="); at != std::string::npos) states.push_back(line.substr(at + 1));
  ASSERT_EQ(states.size(), 6U);
  EXPECT_EQ(states[0], "native=loading");
  EXPECT_EQ(states[1], "native=loading");
  EXPECT_EQ(std::count(states.begin() + 2, states.begin() + 4, R"(native=shown headline="Fresh bread")"), 1)
      << "the first slot to ask gets the one advertisement";
  EXPECT_EQ(states[4], "native=loading");
  EXPECT_EQ(states[5], "native=loading") << "expired after 10 s, taken down";
  EXPECT_EQ(FirstMissingInOrder(
                run.lines, {"native initialised", "native load native-unit-0", "native loaded ad 1",
                            "log [Native View] Register View", "native register ad 1 headline adsHeadLine ok",
                            "native impression ad 1", "native paid ad 1 1500",
                            R"(android OnNativeAdsPaid ["native-unit-0",1500])"}),
            "");
}

// An advertisement replaces the whole of the one its slot showed before: when the slot's first
// advertisement expires, a second with a headline only leaves none of the first one's texts and
// images behind.
TEST_F(SelectionTraceTest, AnAdvertisementShowsNothingOfTheAdvertisementBeforeIt) {
  const std::string network = R"({
    "initialiseAfterFrames": 1,
    "loads": [
      {"answer": "loaded", "afterFrames": 2, "headline": "Fresh bread", "body": "Baked at dawn",
       "callToAction": "Order", "advertiser": "Corner bakery", "icon": "Native/Icon",
       "images": ["Native/Bread"], "adChoices": "Native/AdChoices"},
      {"answer": "loaded", "afterFrames": 2, "headline": "Quiet shoes"}
    ]})";
  const PlayerRun run = Play("until visible SelectModeView\nwait 1.1\ndump\nwait 11\ndump\n", true, network);
  const auto dumps = Dumps(run.lines);
  ASSERT_EQ(dumps.size(), 2U);
  const Lines firstAdvertisement{R"(bodyText text="Baked at dawn")", R"(advertiserText text="Corner bakery")",
                                 R"(adsCtaText text="Order")", "adsIcon texture=set",
                                 "adsChoicesIcon texture=set"};
  // How many objects of a dump end with `text`.
  const auto shown = [](const Lines& dump, const std::string& text) {
    return std::count_if(dump.begin(), dump.end(),
                         [&](const std::string& l) { return l.ends_with(" " + text); });
  };
  for (const auto& text : firstAdvertisement) {
    EXPECT_EQ(shown(dumps[0], text), 1) << "the first advertisement shows " << text;
    EXPECT_EQ(shown(dumps[1], text), 0) << "left behind: " << text;
  }
  EXPECT_EQ(shown(dumps[1], R"(native=shown headline="Quiet shoes")"), 2) << "both slots show the second";
  for (const auto* emptied : {R"(bodyText text="")", R"(advertiserText text="")"})
    EXPECT_EQ(shown(dumps[1], emptied), 2) << emptied;
  // The call-to-action button goes with its label: a blank button would still lead to the advertiser.
  EXPECT_EQ(shown(dumps[0], "adsCtatGameObject"), 1) << "only the first advertisement has a call to action";
  EXPECT_EQ(shown(dumps[1], "adsCtatGameObject"), 0) << "no button without a call to action";
  EXPECT_EQ(Count(run.lines, "native register ad 1 callToAction adsCtatGameObject ok"), 1);
  for (const auto* target : {"adsCtaText", "adsCtatGameObject"})
    EXPECT_EQ(Count(run.lines, std::string("native register ad 3 callToAction ") + target + " ok"), 0)
        << "a call to action the advertisement lacks is not registered: " << target;
}

}  // namespace
