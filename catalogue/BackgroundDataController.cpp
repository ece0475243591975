/*
 * Holds the background catalogue, the player's saved record and the set of unlocked numbers built
 * from both. Start requests the catalogue and subscribes to unlock and select requests; when the
 * catalogue arrives, the record is loaded, the two are merged and the data is announced. Until
 * then requests are logged and dropped. Each accepted change updates memory, is saved, and only
 * then is announced, so listeners that read the store find the new state.
 */
#include "catalogue/BackgroundDataController.h"

#include <exception>
#include <functional>
#include <string>

#include "catalogue/OnBackgroundUnlocked.h"
#include "catalogue/RefreshBackground.h"
#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/ObservableExt.h"
#include "platform/events/EventBroker.h"
#include "platform/events/Reactive.h"
#include "platform/data/SaveStore.h"

platform::Sequence BackgroundDataController::Start() {
  using Observer = platform::Observer<std::shared_ptr<BackgroundDatabase>>;
  // The callbacks below capture this, and the load may finish after the store is gone. They test
  // this token first and touch no member once it has expired.
  std::weak_ptr<const char> alive = alive_;
  platform::Observable<std::shared_ptr<BackgroundDatabase>>::FromRoutine(
      std::function<platform::Sequence(Observer)>([](Observer observer) {
        return ObservableExt::LoadResourceAsync<BackgroundDatabase>(
            GameConstants::BACKGROUND_DATABASE_FILE_PATH, std::move(observer), nullptr);
      }))
      .SubscribeOnMain()
      .Subscribe([this, alive](std::shared_ptr<BackgroundDatabase> database) {
        if (!alive.expired()) OnCatalogueArrived(std::move(database));
      });

  // Subscribing does not wait for the catalogue, so a request can come before the record exists;
  // RecordLoadedFor catches that case.
  _compositeDisposable = std::make_unique<platform::DisposableGroup>();
  auto& broker = platform::EventBroker::Default();
  _compositeDisposable->Add(broker.Subscribe<UnlockBackground>([this, alive](const UnlockBackground& event) {
    if (!alive.expired()) UnlockBg(event);
  }));
  _compositeDisposable->Add(broker.Subscribe<SelectBackground>([this, alive](const SelectBackground& event) {
    if (!alive.expired()) OnSelectBackground(event);
  }));
  co_yield platform::kNextFrame;
}

// Ends the two subscriptions. The catalogue load is not in the group; only the token from Start
// guards its callback.
void BackgroundDataController::Destroy() {
  if (_compositeDisposable) _compositeDisposable->Dispose();
}

int BackgroundDataController::CurrentBackground() const {
  // 0 stands in as the selection until the record is loaded.
  return _localData ? _localData->SelectedBackgroundId : 0;
}

// Saves but publishes no RefreshBackground, so views keep their picture; a SelectBackground
// message does both.
void BackgroundDataController::CurrentBackground(int value) {
  if (!RecordLoadedFor("CurrentBackground", "write", value)) return;
  _localData->SelectedBackgroundId = value;
  SaveData();
}

// Gives the live list, not a copy, and needs the catalogue to have arrived. Changing isUnlock in
// it later does not alter the unlocked set, which is filled on arrival.
std::vector<std::shared_ptr<BackgroundConfig>>& BackgroundDataController::GetBackgroundConfigs() {
  return _backgroundDatabase->data;
}

// Empty entries are skipped, the first of several equal numbers wins, and an unknown number gives
// null. Needs the catalogue as well.
std::shared_ptr<BackgroundConfig> BackgroundDataController::GetBackgroundConfig(int id) const {
  for (const auto& config : _backgroundDatabase->data)
    if (config && config->id == id) return config;
  return nullptr;
}

bool BackgroundDataController::IsBackgroundUnlocked(int bgId) const { return _bgIdUnlocked.contains(bgId); }

void BackgroundDataController::OnCatalogueArrived(std::shared_ptr<BackgroundDatabase> database) {
  if (!database) {
    DLog::LogError("BackgroundDataController: missing asset " + GameConstants::BACKGROUND_DATABASE_FILE_PATH);
    // An empty catalogue takes the place of a missing one, so the lookups have something to search
    // and loading still runs to its announcement.
    database = std::make_shared<BackgroundDatabase>();
  }
  DLog::Log("Load Bg complete" + std::to_string(database->data.size()));
  _backgroundDatabase = std::move(database);
  // Rebuilt from the catalogue here and completed from the record later: with 0 and 1 free and 1
  // and 5 saved, the set ends as 0, 1, 5.
  _bgIdUnlocked.clear();
  for (const auto& config : _backgroundDatabase->data)
    if (config && config->isUnlock) _bgIdUnlocked.insert(config->id);
  LoadLocalData();
}

void BackgroundDataController::LoadLocalData() {
  const std::string& path = GameConstants::BACKGROUND_FILE_PATH;
  if (platform::SaveStore::Exists(path)) {
    try {
      // A null result or an exception leaves _localData as it was; if that is null, the next step
      // creates a fresh record.
      if (auto loaded = platform::SaveStore::Load<BgLocalData>(path)) _localData = std::move(loaded);
    } catch (const std::exception& e) {
      DLog::LogError("EEEEEEEE :" + std::string(e.what()));
    }
  } else {
    DLog::Log("LoadLocalData");
    _localData = std::make_shared<BgLocalData>();
  }
  ProcessAfterLoadLocalData();
}

void BackgroundDataController::ProcessAfterLoadLocalData() {
  DLog::Log("ProcessAfterLoadLocalData");
  if (!_localData) _localData = std::make_shared<BgLocalData>();
  _bgIdUnlocked.insert(_localData->backgroundIdUnlocked.begin(), _localData->backgroundIdUnlocked.end());
  // Comes after the merge, since listeners such as BackgroundController read the selection and the
  // catalogue in response.
  platform::EventBroker::Default().Publish(LoadingEvents{LoadingKey::BackgroundData});
  SaveData();
}

void BackgroundDataController::UnlockBg(const UnlockBackground& event) {
  if (!RecordLoadedFor("UnlockBg", "unlock", event.bgId)) return;
  // Covers free backgrounds as well as earlier unlocks: nothing is saved or announced, and the
  // saved list gets no second entry for a number.
  if (_bgIdUnlocked.contains(event.bgId)) return;
  _bgIdUnlocked.insert(event.bgId);
  _localData->backgroundIdUnlocked.push_back(event.bgId);
  SaveData();
  platform::EventBroker::Default().Publish(OnBackgroundUnlocked{event.bgId});
}

void BackgroundDataController::OnSelectBackground(const SelectBackground& event) {
  if (!RecordLoadedFor("OnSelectBackground", "selection", event.BackgroundId)) return;
  // Choosing the current background again neither saves nor refreshes.
  if (event.BackgroundId == _localData->SelectedBackgroundId) return;
  _localData->SelectedBackgroundId = event.BackgroundId;
  SaveData();
  platform::EventBroker::Default().Publish(RefreshBackground{});
}

// Guards each change to the record; the two texts only word the log. Unlocking 3 too early ends
// the line with "the unlock of background 3 is dropped".
bool BackgroundDataController::RecordLoadedFor(std::string_view operation, std::string_view change,
                                               int backgroundId) const {
  if (_localData) return true;
  // A dropped unlock is a rewarded video watched for nothing: it must leave a trace.
  DLog::LogError("BackgroundDataController." + std::string(operation) + ": the record \"" +
                 GameConstants::BACKGROUND_FILE_PATH + "\" is not loaded yet; the " + std::string(change) +
                 " of background " + std::to_string(backgroundId) + " is dropped");
  return false;
}

void BackgroundDataController::SaveData() {
  // Without a record there is nothing to write and the call does nothing.
  if (_localData) platform::SaveStore::SaveAsync(GameConstants::BACKGROUND_FILE_PATH, *_localData);
}
