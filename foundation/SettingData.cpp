/*
 * Writes and reads the settings record as named JSON fields. A new setting needs the same key in
 * both functions and in VisitFields.
 */
#include "foundation/SettingData.h"

void WriteRecord(platform::JsonFieldWriter& out, const SettingData& data) {
  out.Write("isShowRatePopup", data.isShowRatePopup);
  out.Write("isSoundOn", data.isSoundOn);
  out.Write("isFlashOn", data.isFlashOn);
  out.Write("isVibrateOn", data.isVibrateOn);
  out.Write("openCount", data.openCount);
  out.Write("isPlayTut", data.isPlayTut);
  out.Write("isShowShakeTut", data.isShowShakeTut);
  out.Write("isFirstIntoGamePlay", data.isFirstIntoGamePlay);
}

// The keys are those of files already saved, so renaming one cuts the setting off from its stored
// value.
void ReadRecord(const platform::JsonFieldReader& in, SettingData& data) {
  in.Read("isShowRatePopup", data.isShowRatePopup);
  in.Read("isSoundOn", data.isSoundOn);
  in.Read("isFlashOn", data.isFlashOn);
  in.Read("isVibrateOn", data.isVibrateOn);
  in.Read("openCount", data.openCount);
  in.Read("isPlayTut", data.isPlayTut);
  in.Read("isShowShakeTut", data.isShowShakeTut);
  in.Read("isFirstIntoGamePlay", data.isFirstIntoGamePlay);
}
