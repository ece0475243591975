// The popup assets of the UI shell, registered in the popup database by name, and the terms of their
// captions.
#pragma once

inline constexpr const char* kSettingsTitleTerm = "key_settings";
inline constexpr const char* kSoundTerm = "key_sound";
inline constexpr const char* kVibrationTerm = "key_vibration";
inline constexpr const char* kFlashTerm = "key_flash";
inline constexpr const char* kLanguageTerm = "key_language";
inline constexpr const char* kCloseTerm = "key_close";
inline constexpr const char* kOpenSettingsTerm = "key_open_settings";
inline constexpr const char* kCancelTerm = "key_cancel";
inline constexpr const char* kRateTitleTerm = "key_rate_title";
inline constexpr const char* kRateMessageTerm = "key_rate_message";
inline constexpr const char* kRateYesTerm = "key_rate_yes";
inline constexpr const char* kRateNoTerm = "key_rate_no";
inline constexpr const char* kRateConfirmTerm = "key_rate_confirm";
inline constexpr int kRateStars = 5;

// Registers "CommonMessagePopup", "SettingPopup", "AlertPopup", "RatePopup" and "LanguagePopup" (one
// toggle per language loaded when it is fetched). Call once per runtime, before
// the first fetch.
void RegisterShellPopups();
