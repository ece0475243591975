// The user's settings and the app's one-time flags, saved whole as "setting.data".
#pragma once

#include "platform/data/RecordFields.h"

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

  // The saved fields, in the order of the file.
  template <class Self, class Visit>
  static void VisitFields(Self& data, Visit& visit) {
    visit("isShowRatePopup", data.isShowRatePopup);
    visit("isSoundOn", data.isSoundOn);
    visit("isFlashOn", data.isFlashOn);
    visit("isVibrateOn", data.isVibrateOn);
    visit("openCount", data.openCount);
    visit("isPlayTut", data.isPlayTut);
    visit("isShowShakeTut", data.isShowShakeTut);
    visit("isFirstIntoGamePlay", data.isFirstIntoGamePlay);
  }
};
