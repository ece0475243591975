/*
 * Pins the constants to literal values, so an accidental edit to a file name, key, request code or
 * flag makes a test fail. Text and number fields go through tables whose rows carry the field's
 * name for the failure message, while the flags are checked one by one. The offer link is instead
 * rebuilt from the settings it depends on, and its placeholder is checked on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "foundation/GameConstants.h"

namespace {

// The comparison covers each character, so letter case, a trailing underscore and a doubled slash
// all count. A renamed constant with the same text still passes once its row is updated; a changed
// text does not.
TEST(GameConstantsTest, TextFieldsHoldTheirValuesByteForByte) {
  struct Case {
    std::string_view field;
    const std::string& actual;
    std::string_view expected;
  } cases[] = {
      {"SAVE_GAME_FILE_PATH", GameConstants::SAVE_GAME_FILE_PATH, "savegame.data"},
      {"SETTING_FILE_PATH", GameConstants::SETTING_FILE_PATH, "setting.data"},
      {"BACKGROUND_FILE_PATH", GameConstants::BACKGROUND_FILE_PATH, "bg.data"},
      {"SOUND_DATABASE_FILE_PATH", GameConstants::SOUND_DATABASE_FILE_PATH, "Database/SoundDatabase"},
      {"SOUNDMODE_DATA_FILE_PATH", GameConstants::SOUNDMODE_DATA_FILE_PATH, "Database/ModeSoundData"},
      {"POPUP_SELECTBACKGROUND_NAME", GameConstants::POPUP_SELECTBACKGROUND_NAME, "SelectBackGroundUIPopup"},
      {"POPUP_BROKENSCREEN_NAME", GameConstants::POPUP_BROKENSCREEN_NAME, "BrokenScreen_Popup"},
      {"SELECT_MODE_VIEW_NAME", GameConstants::SELECT_MODE_VIEW_NAME, "SelectModeView"},
      {"GUN_VIEW_NAME", GameConstants::GUN_VIEW_NAME, "GunView"},
      {"PREFAB_GAME_VIEW", GameConstants::PREFAB_GAME_VIEW, "Views/GameView"},
      // Stored with two slashes; nothing may tidy it.
      {"PREFAB_SHAKE_TO_SHOOT", GameConstants::PREFAB_SHAKE_TO_SHOOT, "Views//Tut/ShakeToShoot"},
      {"ADS_UNAVAIL_TITLE_TEXT", GameConstants::ADS_UNAVAIL_TITLE_TEXT, "key_ads_unavail"},
      {"EVENT_INTER_AD_ELIGIBLE", GameConstants::EVENT_INTER_AD_ELIGIBLE, "af_inters_ad_eligible"},
      {"EVENT_FIRST_OPEN_GAME", GameConstants::EVENT_FIRST_OPEN_GAME, "first_loading_complete"},
      {"PARAM_STAR", GameConstants::PARAM_STAR, "star"},
      {"AdFlyPrefabBase", GameConstants::AdFlyPrefabBase, "AdFlyAds/AdflyButton_"},
      {"RK_SHOW_OPEN_ADS_FIRST_OPEN", GameConstants::RK_SHOW_OPEN_ADS_FIRST_OPEN, "show_open_ads_first_open"},
  };
  // EXPECT_EQ does not stop the loop, so one run reports each field that differs, by name.
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.field;
}

// The six request codes listed here differ from one another, as do the three positions; a new code
// should keep that if callers are to tell the requests apart.
TEST(GameConstantsTest, RequestCodesAndRectanglePositions) {
  struct Case {
    std::string_view field;
    int actual;
    int expected;
  } cases[] = {
      {"DEFAULT_ADS_REQUEST_CODE", GameConstants::DEFAULT_ADS_REQUEST_CODE, 9999},
      {"RELOAD_ADS_REQUEST_CODE", GameConstants::RELOAD_ADS_REQUEST_CODE, 9},
      {"UNLOCK_GUN_ADS_REQUEST_CODE", GameConstants::UNLOCK_GUN_ADS_REQUEST_CODE, 99},
      {"UNLOCK_BG_ADS_REQUEST_CODE", GameConstants::UNLOCK_BG_ADS_REQUEST_CODE, 199},
      {"INTER_ADS_REQUEST_CODE_1", GameConstants::INTER_ADS_REQUEST_CODE_1, 1991},
      {"INTER_ADS_REQUEST_CODE_2", GameConstants::INTER_ADS_REQUEST_CODE_2, 1992},
      {"MREC_RELOAD_POS", GameConstants::MREC_RELOAD_POS, 1},
      {"MREC_SETTING_POS", GameConstants::MREC_SETTING_POS, 2},
      {"MREC_OTHER_POS", GameConstants::MREC_OTHER_POS, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.field;
}

// These are starting values, so a flag that can change while the program runs must not have been
// written by an earlier test in the same process.
TEST(GameConstantsTest, BuildSwitchesAndRunTimeFlagsStartAsShipped) {
  EXPECT_FALSE(GameConstants::IS_TEST);
  EXPECT_FALSE(GameConstants::ADS_OFF);
  EXPECT_TRUE(GameConstants::SHOW_LOG);
  EXPECT_FALSE(GameConstants::IN_GAME_VIEW);
  EXPECT_TRUE(GameConstants::IsGameOne);
}

TEST(GameConstantsTest, PartnerOfferLinkIsBuiltFromTheDeploymentSettings) {
  // Default-constructed settings supply the host and widget id, so changing those defaults needs
  // no edit here as long as the link is built from them.
  const PartnerOfferSettings settings;
  EXPECT_EQ(GameConstants::AdFlyLink, "https://" + settings.host +
                                          "/igr?partner=App_Dorvellintagsq&widgetId=" + settings.widgetId +
                                          "&adid={0}");
  // The placeholder is left for the advertising identifier, once, at the very end.
  const std::string& link = GameConstants::AdFlyLink;
  // The placeholder is three characters long and find returns its first occurrence, so a match at
  // size() - 3 proves both that it ends the link and that it occurs once.
  EXPECT_EQ(link.find("{0}"), link.size() - 3);
  // The first and the last brace are the same one, which rules out any other placeholder, such as
  // a "{1}".
  EXPECT_EQ(link.find('{'), link.rfind('{'));
}

}  // namespace
