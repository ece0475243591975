/*
 * Builds the set of unlocked sound keys from two sources, the catalogue's own unlock flags and the
 * saved record, and writes progress back after each change. Start issues two asset requests whose
 * callbacks may finish in either order; two flags make the record merge wait for the catalogue.
 * The merge ends by publishing the GunData loading event and saving. Unlocks and used marks then
 * update the in-memory state and the record together.
 */
#include "catalogue/GunDataController.h"

#include <exception>
#include <functional>

#include "catalogue/SoundKey.h"
#include "catalogue/UnlockGunEvent.h"
#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/ObservableExt.h"
#include "foundation/ServiceLocator.h"
#include "platform/events/EventBroker.h"
#include "platform/events/MessageHub.h"
#include "platform/events/Reactive.h"
#include "platform/data/SaveStore.h"
#include "platform/core/Threads.h"

namespace {

// Requests the asset at `path` as an observable of the resource load, delivered on the main thread.
template <class T>
void RequestAsset(const std::string& path, std::function<void(std::shared_ptr<T>)> onArrival) {
  using Observer = platform::Observer<std::shared_ptr<T>>;
  // The path is captured by value because the routine can run after the caller's string is gone.
  platform::Observable<std::shared_ptr<T>>::FromRoutine(
      std::function<platform::Sequence(Observer)>([path](Observer observer) {
        return ObservableExt::LoadResourceAsync<T>(path, std::move(observer), nullptr);
      }))
      .DeliverOnMainThread()
      .Subscribe(std::move(onArrival));
}

}  // namespace

GunDataController::GunDataController() {
  auto& hub = ServiceLocator::Instance().Resolve<platform::MessageHub>();
  // The subscription is not tied to the store's lifetime, so the handler must test this token
  // before it touches the captured this.
  std::weak_ptr<const char> alive = alive_;
  hub.Subscribe<UseGunEvent>([this, alive](const UseGunEvent& event) {
    if (!alive.expired()) OnUseGun(event);
  });
}

platform::Sequence GunDataController::Start() {
  // LoadCatalogue ends once both requests are issued, so a finished Start does not mean the assets
  // have arrived; the GunData loading event marks that point.
  const platform::SequenceHandle catalogue = platform::SequenceScheduler::Global().Run(LoadCatalogue());
  co_yield platform::Wait::UntilDone(catalogue);
}

void GunDataController::Destroy() { SaveData(); }

platform::Sequence GunDataController::LoadCatalogue() {
  std::weak_ptr<const char> alive = alive_;
  RequestAsset<SoundDatabase>(GameConstants::SOUND_DATABASE_FILE_PATH,
                              [this, alive](std::shared_ptr<SoundDatabase> database) {
                                if (!alive.expired()) CacheCatalogue(std::move(database));
                              });
  // The pause only spaces the requests. It does not guarantee that the catalogue arrives first,
  // which is why the callbacks still check the order.
  co_yield 0.1;
  RequestAsset<ModeSoundData>(GameConstants::SOUNDMODE_DATA_FILE_PATH,
                              [this, alive](std::shared_ptr<ModeSoundData> data) {
                                if (!alive.expired()) OnModeSoundData(std::move(data));
                              });
}

void GunDataController::CacheCatalogue(std::shared_ptr<SoundDatabase> database) {
  if (!database) {
    DLog::LogError("GunDataController: missing asset " + GameConstants::SOUND_DATABASE_FILE_PATH);
    database = std::make_shared<SoundDatabase>();
  }
  _soundDatabase = std::move(database);
  // Starting afresh also drops keys merged from the record, so a merge has to follow every
  // caching.
  _soundIdUnlocked.clear();
  for (const auto& sound : _soundDatabase->GetAllSoundData()) {
    // A test build unlocks everything. Otherwise a flagged GUN sound with number 3 enters as key 6
    // × 20 + 3 = 123.
    if (GameConstants::IS_TEST || sound->unlock) _soundIdUnlocked.insert(SoundId(sound->type, sound->id));
  }
  catalogueCached_ = true;
  // The tiles came first and left the merge pending; clearing the flag first makes it run once.
  if (mergeWaitsForCatalogue_) {
    mergeWaitsForCatalogue_ = false;
    LoadLocalData();
  }
}

void GunDataController::OnModeSoundData(std::shared_ptr<ModeSoundData> data) {
  if (!data) {
    DLog::LogError("GunDataController: missing asset " + GameConstants::SOUNDMODE_DATA_FILE_PATH);
    data = std::make_shared<ModeSoundData>();
  }
  _modeSoundData = std::move(data);
  // The merge adds to the unlocked set that caching starts afresh, so it must come second.
  if (catalogueCached_) {
    LoadLocalData();
  } else {
    mergeWaitsForCatalogue_ = true;
  }
}

// A failed read is logged and leaves _saveGameData as it was; the next step supplies an empty
// record if it is still null.
void GunDataController::LoadLocalData() {
  _gunUse = std::make_shared<std::map<int, bool>>();
  const std::string& path = GameConstants::SAVE_GAME_FILE_PATH;
  if (platform::SaveStore::Exists(path)) {
    try {
      if (auto loaded = platform::SaveStore::Load<SaveGameData>(path)) _saveGameData = std::move(loaded);
    } catch (const std::exception& e) {
      DLog::LogError("EEEEEEEE :" + std::string(e.what()));
    }
  } else {
    DLog::Log("LoadLocalData -1");
    _saveGameData = std::make_shared<SaveGameData>();
  }
  ProcessAfterLoadLocalData();
}

void GunDataController::ProcessAfterLoadLocalData() {
  DLog::Log("ProcessAfterLoadLocalData");
  if (!_saveGameData) _saveGameData = std::make_shared<SaveGameData>();
  // Store and record share one map from here on. A stored null keeps the empty map made by
  // LoadLocalData.
  if (_saveGameData->gunUsed) {
    DLog::Log("LoadLocalData 2");
    _gunUse = _saveGameData->gunUsed;
  }
  DLog::Log("LoadLocalData 3");
  _soundIdUnlocked.insert(_saveGameData->gunIdUnlocked.begin(), _saveGameData->gunIdUnlocked.end());
  // Published after the merge, so listeners that query the store see the saved unlocks.
  platform::EventBroker::Default().Publish(LoadingEvents{LoadingKey::GunData});
  SaveData();
}

int GunDataController::SoundId(SoundType type, int id) { return SoundKey(type, id); }

// The pointer leads into the current catalogue object and must not be kept across CacheCatalogue,
// which replaces that object.
SoundDatabase::List* GunDataController::GetSoundByType(SoundType type) {
  return _soundDatabase->ListOf(type);
}

std::vector<std::shared_ptr<ModeSound>>& GunDataController::GetModeSound() {
  return _modeSoundData->modeSounds;
}

bool GunDataController::IsGunUnlocked(SoundType type, int gunId) const {
  return _soundIdUnlocked.contains(SoundId(type, gunId));
}

// Uses find rather than indexing, so asking about a sound adds no entry to the saved map.
bool GunDataController::IsGunUsed(SoundType type, int gunId) const {
  if (!_gunUse) return false;
  const auto it = _gunUse->find(SoundId(type, gunId));
  return it != _gunUse->end() && it->second;
}

// Repeated unlocks add repeated keys to the record's list, while the set holds each key once. The
// event goes out last, so listeners already see the sound as unlocked.
void GunDataController::OnUnlockNewGun(SoundType type, int gunId) {
  if (!_saveGameData) _saveGameData = std::make_shared<SaveGameData>();
  const int key = SoundId(type, gunId);
  _saveGameData->gunIdUnlocked.push_back(key);
  _soundIdUnlocked.insert(key);
  SaveData();
  platform::EventBroker::Default().Publish(UnlockGunEvent{});
}

// The fields are copied out because the posted call may run after the event is gone.
void GunDataController::OnUseGun(const UseGunEvent& event) {
  std::weak_ptr<const char> alive = alive_;
  const SoundType type = event.GunType;
  const int gunId = event.gunId;
  platform::MainThread::Post([this, alive, type, gunId] {
    if (!alive.expired()) MarkUsed(type, gunId);
  });
}

// Marks made before the record is loaded are dropped, since the map does not exist yet.
void GunDataController::MarkUsed(SoundType type, int gunId) {
  if (!_gunUse) return;
  (*_gunUse)[SoundId(type, gunId)] = true;
  // After a stored null the record has no map of its own; without this assignment the marks would
  // not be saved.
  _saveGameData->gunUsed = _gunUse;
  SaveData();
}

// With no record in memory nothing is written, so a Destroy before loading leaves the stored file
// as it is.
void GunDataController::SaveData() {
  if (_saveGameData) platform::SaveStore::SaveAsync(GameConstants::SAVE_GAME_FILE_PATH, *_saveGameData);
}
