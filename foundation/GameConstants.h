// The shared table of names and switches: build switches, request codes, saved-record identifiers,
// resource paths, view and popup names, localization terms, analytics and remote-configuration keys.
#pragma once

#include <string>

#include "foundation/PartnerOfferSettings.h"

// Plain mutable statics rather than constants: two run-time flags are written, and a release may change
// the partner settings. Each field is set once, at static initialisation, in the order written here.
class GameConstants {
 private:
  // The partner-offer link, a format text whose {0} is the device's advertising identifier.
  static std::string MakeAdFlyLink(const PartnerOfferSettings& settings);

 public:
  // These flags are ordinary variables, not compile-time constants: neither #if nor if constexpr
  // can test them, and a write at run time is seen by the whole process.
  static inline bool IS_TEST = false;
  static inline bool ADS_OFF = false;
  // GameSingleton::OnCreated copies this into all three DLog switches, so a later write does not
  // change logging by itself. False silences errors along with ordinary lines and warnings, while
  // Assert and Exception still pass DLog::CanLog, and direct EngineLog calls bypass the switches.
  static inline bool SHOW_LOG = true;
  static inline bool IN_GAME_VIEW = false;
  static inline bool IsGameOne = true;
  // The request codes, including the two INTER_ADS ones further down, are all different (9999, 9,
  // 99, 199, 1991, 1992); a new code needs a free number to stay distinguishable.
  static inline int DEFAULT_ADS_REQUEST_CODE = 9999;
  static inline int RELOAD_ADS_REQUEST_CODE = 9;
  static inline int UNLOCK_GUN_ADS_REQUEST_CODE = 99;
  static inline int UNLOCK_BG_ADS_REQUEST_CODE = 199;
  // These three identify data kept between runs, so a changed value no longer matches what was
  // saved under the old one.
  static inline std::string SAVE_GAME_FILE_PATH = "savegame.data";
  static inline std::string SETTING_FILE_PATH = "setting.data";
  static inline std::string BACKGROUND_FILE_PATH = "bg.data";
  static inline std::string CROSS_GAME_1 = "com.tindrel.qorm.velmora";
  static inline std::string CROSS_GAME_2 = "com.tindrel.qorm.korvana";
  static inline std::string SOUND_DATABASE_FILE_PATH = "Database/SoundDatabase";
  static inline std::string SOUNDMODE_DATA_FILE_PATH = "Database/ModeSoundData";
  static inline std::string BACKGROUND_DATABASE_FILE_PATH = "Database/BackgroundDatabase";
  static inline std::string POPUP_LOST_INTERNET_NAME = "LostInternetPopup";
  static inline std::string POPUP_SETTING_NAME = "SettingPopup";
  static inline std::string POPUP_SELECTBACKGROUND_NAME = "SelectBackGroundUIPopup";
  // The underscore is part of the name, unlike in the other popup names, and PREFAB_BROKENSCREEN
  // holds a different text, so neither can be derived from the other.
  static inline std::string POPUP_BROKENSCREEN_NAME = "BrokenScreen_Popup";
  static inline std::string POPUP_RELOAD_NAME = "ReloadPopup";
  static inline std::string POPUP_RATE_NAME = "RatePopup";
  static inline std::string POPUP_UNLOCK_NAME = "UnlockNewWeaponPopup";
  static inline std::string COMMON_POPUP_NAME = "CommonMessagePopup";
  static inline std::string LANGUAGE_POPUP = "LanguagePopup";
  static inline std::string UNLOCK_BACKGROUND_POPUP = "UnlockBackgroundPopup";
  static inline std::string POPUP_ALERT_NAME = "AlertPopup";
  static inline std::string FIRST_VIEW_NAME = "FirstView";
  static inline std::string SELECT_GUN_VIEW_NAME = "SelectGunView";
  static inline std::string SELECT_MODE_VIEW_NAME = "SelectModeView";
  // Go by the value, not the field's name. It also differs from the last part of
  // PREFAB_BACKGROUND_VIEW, SelectBackgroundView, whereas the gun and mode views share one name
  // between view and path.
  static inline std::string SELECT_BOOM_VIEW_NAME = "BackgroundView";
  static inline std::string GUN_VIEW_NAME = "GunView";
  static inline std::string TAG_UI = "UI";
  static inline std::string TAG_NAME_MAIN = "Main";
  static inline std::string PREFAB_SELECT_MODE = "Views/SelectModeView";
  static inline std::string PREFAB_SELECT_GUN = "Views/SelectGunView";
  static inline std::string PREFAB_GAME_VIEW = "Views/GameView";
  static inline std::string PREFAB_GUN_VIEW = "Views/GunView";
  static inline std::string PREFAB_BACKGROUND_VIEW = "Views/SelectBackgroundView";
  static inline std::string PREFAB_HAND = "Views/Tut/Hand";
  static inline std::string PREFAB_SHAKE = "Views/Tut/Shake";
  static inline std::string PREFAB_TAP_TO_SHOOT = "Views/Tut/TapToShoot";
  static inline std::string PREFAB_SHAKE_TO_SHOOT = "Views//Tut/ShakeToShoot";
  static inline std::string PREFAB_BROKENSCREEN = "BrokenScreen";
  // From here to TAP_TO_FIRE the values are localization terms to look up, not wording to display,
  // so a renamed term must be renamed in the translations too.
  static inline std::string OUT_OF_ENERGY_TEXT = "key_out_of_energy";
  static inline std::string OUT_OF_AMMO_TEXT = "key_out_of_ammo";
  static inline std::string OUT_OF_ENERGY_CONTENT_TEXT = "key_recharge_message";
  static inline std::string OUT_OF_AMMO_CONTENT_TEXT = "key_reload_message";
  static inline std::string RELOAD_TEXT = "key_reload";
  static inline std::string RECHARGE_TEXT = "key_recharge";
  static inline std::string ADS_UNAVAIL_TITLE_TEXT = "key_ads_unavail";
  static inline std::string ADS_UNAVAIL_MESSAGE_TEXT = "key_try_again";
  static inline std::string TAP_TO_SHOCK = "key_tap_to_shock";
  static inline std::string TAP_TO_FIRE = "key_tap_to_fire";
  static inline std::string EVENT_FIRST_OPEN_GAME = "first_loading_complete";
  static inline std::string EVENT_INTER_AD_ELIGIBLE = "af_inters_ad_eligible";
  static inline std::string EVENT_REWARD_AD_ELIGIBLE = "af_rewarded_ad_eligible";
  static inline std::string EVENT_OPEN_SCENE = "open_scene";
  static inline std::string EVENT_UNLOCK_GUN = "unlock_gun";
  static inline std::string EVENT_USE_GUN = "use_gun";
  static inline std::string EVENT_RELOAD_GUN = "reload_gun";
  static inline std::string EVENT_RATE_GAME = "rate_game";
  static inline std::string SHOW_ADFLY_REMOTEKEY = "show_adfly";
  static inline std::string RK_SHOW_OPEN_ADS = "show_open_ads";
  static inline std::string PARAM_NAME = "name";
  static inline std::string PARAM_TYPE = "type";
  static inline std::string PARAM_STAR = "star";
  // Built once from a default-constructed PartnerOfferSettings, so host and widgetId are that
  // type's defaults. Changing another settings object later leaves this text as it is; only
  // assigning the field replaces it.
  static inline std::string AdFlyLink = MakeAdFlyLink(PartnerOfferSettings{});
  // Only the start of a path: the trailing underscore expects a suffix, unlike the complete path
  // in AdFlyViewPrefab.
  static inline std::string AdFlyPrefabBase = "AdFlyAds/AdflyButton_";
  static inline std::string AdFlyViewPrefab = "AdFlyAds/AdflyView";
  static inline std::string WEBVIEW_PREFAB = "AdFlyAds/WebView";
  static inline int INTER_ADS_REQUEST_CODE_1 = 1991;
  static inline int INTER_ADS_REQUEST_CODE_2 = 1992;
  static inline int MREC_RELOAD_POS = 1;
  static inline int MREC_SETTING_POS = 2;
  static inline int MREC_OTHER_POS = 3;
  // Begins with the whole of RK_SHOW_OPEN_ADS, so the two keys must be compared in full, not by
  // prefix.
  static inline std::string RK_SHOW_OPEN_ADS_FIRST_OPEN = "show_open_ads_first_open";
};
