// The settings store: loads "setting.data" at start-up, counts launches, keeps the settings and the
// one-time flags, and saves the whole record after every change.
#pragma once

#include <memory>

#include "foundation/IDataLoader.h"
#include "foundation/SettingData.h"
#include "foundation/ToggleEvents.h"
#include "platform/events/Disposable.h"

class SettingController : public IDataLoader {
 public:
  // Subscribes the three toggle handlers; loads nothing.
  SettingController();

  platform::Sequence Start() override;
  void Destroy() override;

  // Whether Start has loaded the record (or made the defaults).
  bool IsLoaded() const { return _alreadyInitialized; }
  // The accessors read the record, so they may be used only once Start has run. Each setter saves.
  bool IsSoundOn() const { return _locaData->isSoundOn; }
  bool IsVibrateOn() const { return _locaData->isVibrateOn; }
  bool IsFlashOn() const { return _locaData->isFlashOn; }
  int OpenCount() const { return _locaData->openCount; }
  bool IsShowRatingPopup() const { return _locaData->isShowRatePopup; }
  void IsShowRatingPopup(bool value);
  bool IsPlayTut() const { return _locaData->isPlayTut; }
  void IsPlayTut(bool value);
  bool IsShowShakeTut() const { return _locaData->isShowShakeTut; }
  void IsShowShakeTut(bool value);
  bool IsFirstIntoGamePlay() const { return _locaData->isFirstIntoGamePlay; }
  void IsFirstIntoGamePlay(bool value);

  void OnToggleSound(const ToggleSoundEvent& e);
  void OnToggleFlash(const ToggleFlashEvent& e);
  void OnToggleVibrate(const ToggleVibrateEvent& e);

 private:
  void SaveData();
  void LoadLocalData();
  void ProcessAfterLoadData();

  std::unique_ptr<SettingData> _locaData;
  bool _alreadyInitialized = false;
  platform::DisposableGroup _disposable;
};
