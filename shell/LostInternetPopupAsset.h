// The popup asset "LostInternetPopup": shown by the view registry while the network is lost.
#pragma once

inline constexpr const char* kLostInternetTitleTerm = "key_no_internet";
inline constexpr const char* kLostInternetMessageTerm = "key_check_connection";
inline constexpr const char* kLostInternetSettingsTerm = "key_internet_settings";

void RegisterLostInternetPopupAsset();
