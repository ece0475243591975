/*
 * Keeps one settings record in memory and hands the whole of it to the save store after each
 * change. The constructor only subscribes to the toggle messages; the record comes into being when
 * Start loads it. Toggles, setters and Destroy dereference that record, so each must come after
 * the load. Once loaded, the launch is counted, the mute state applied and the loading message
 * published.
 */
#include "foundation/SettingController.h"

#include <exception>

#include "ads/AnalyticHelper.h"
#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/WrappingInt.h"
#include "platform/events/EventBroker.h"
#include "platform/data/SaveStore.h"
#include "platform/device/SoundEffects.h"

SettingController::SettingController() {
  auto& broker = platform::EventBroker::Default();
  _disposable.Add(
      broker.Subscribe<ToggleSoundEvent>([this](const ToggleSoundEvent& e) { OnToggleSound(e); }));
  _disposable.Add(
      broker.Subscribe<ToggleFlashEvent>([this](const ToggleFlashEvent& e) { OnToggleFlash(e); }));
  _disposable.Add(
      broker.Subscribe<ToggleVibrateEvent>([this](const ToggleVibrateEvent& e) { OnToggleVibrate(e); }));
}

platform::Sequence SettingController::Start() {
  LoadLocalData();
  co_yield platform::kNextFrame;
}

// Saves first, while the record is known to be loaded, then ends the subscriptions so that no
// toggle reaches this object afterwards.
void SettingController::Destroy() {
  SaveData();
  _disposable.Dispose();
}

void SettingController::IsShowRatingPopup(bool value) {
  _locaData->isShowRatePopup = value;
  SaveData();
}

void SettingController::IsPlayTut(bool value) {
  _locaData->isPlayTut = value;
  SaveData();
}

void SettingController::IsShowShakeTut(bool value) {
  _locaData->isShowShakeTut = value;
  SaveData();
}

void SettingController::IsFirstIntoGamePlay(bool value) {
  _locaData->isFirstIntoGamePlay = value;
  SaveData();
}

void SettingController::OnToggleSound(const ToggleSoundEvent& e) {
  _locaData->isSoundOn = e.IsOn;
  SaveData();
}

void SettingController::OnToggleFlash(const ToggleFlashEvent& e) {
  _locaData->isFlashOn = e.IsOn;
  SaveData();
}

void SettingController::OnToggleVibrate(const ToggleVibrateEvent& e) {
  _locaData->isVibrateOn = e.IsOn;
  SaveData();
}

void SettingController::SaveData() {
  platform::SaveStore::SaveAsync(GameConstants::SETTING_FILE_PATH, *_locaData);
}

// A file that fails to load, or loads as null, is replaced by defaults, so start-up still goes on.
// With no file, the save follows the count and the new record holds openCount 1. After a good load
// the raised count waits for the next setter, toggle or Destroy to save it.
void SettingController::LoadLocalData() {
  const std::string& path = GameConstants::SETTING_FILE_PATH;
  if (platform::SaveStore::Exists(path)) {
    std::shared_ptr<SettingData> loaded;
    try {
      loaded = platform::SaveStore::Load<SettingData>(path);
    } catch (const std::exception& e) {
      DLog::LogError("EEEEEEEE :" + std::string(e.what()));
      _locaData = std::make_unique<SettingData>();
      SaveData();
      ProcessAfterLoadData();
      return;
    }
    if (loaded) {
      _locaData = std::make_unique<SettingData>(*loaded);
    } else {
      _locaData = std::make_unique<SettingData>();
      SaveData();
    }
    ProcessAfterLoadData();
    return;
  }
  DLog::Log("LoadLocalData");
  _locaData = std::make_unique<SettingData>();
  ProcessAfterLoadData();
  SaveData();
}

void SettingController::ProcessAfterLoadData() {
  _alreadyInitialized = true;
  // A stored count may sit at the 32-bit limit; it wraps around as the engine's integers do.
  _locaData->openCount = platform::WrappingAdd(_locaData->openCount, 1);
  platform::SoundEffects::Current().SetEffectsMuted(!_locaData->isSoundOn);
  // A default record goes from 0 to 1 and reports a first open, while a stored 4 becomes 5 and
  // does not. AnalyticHelper must be registered by then, or Resolve throws before the loading
  // message is published.
  if (_locaData->openCount == 1) ServiceLocator::Instance().Resolve<AnalyticHelper>().FirstOpenEvent();
  platform::EventBroker::Default().Publish(LoadingEvents{LoadingKey::SettingData});
}
