// The user's settings and the app's one-time flags, saved whole as "setting.data".
#pragma once

#include "platform/data/JsonFields.h"

class SettingData {
 public:
  bool isShowRatePopup = false;
  bool isSoundOn = true;
  bool isFlashOn = true;
  bool isVibrateOn = true;
  int openCount = 0;
  bool isPlayTut = false;
  bool isShowShakeTut = false;
  bool isFirstIntoGamePlay = false;
};

void WriteRecord(platform::JsonFieldWriter& out, const SettingData& data);
void ReadRecord(const platform::JsonFieldReader& in, SettingData& data);
