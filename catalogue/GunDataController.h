// The sound progress store: loads the sound catalogue and the category tiles, knows which sounds are
// unlocked and which have been opened, and keeps both in "savegame.data".
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "catalogue/ModeSoundData.h"
#include "catalogue/SaveGameData.h"
#include "catalogue/SoundDatabase.h"
#include "catalogue/UseGunEvent.h"
#include "foundation/IDataLoader.h"

// Rules beyond the load order:
// - Until its assets arrive, and when one of them is missing (logged as an error naming the path), the
//   store answers from empty lists; the missing catalogue still lets the record load and merge.
// - The record is merged only after the catalogue has been cached, whichever asset arrives first.
// - A UseGunEvent delivered off the main thread is posted to it before anything changes.
class GunDataController : public IDataLoader {
 public:
  // Resolves the message hub and subscribes to UseGunEvent for the life of the process.
  GunDataController();

  platform::Sequence Start() override;
  void Destroy() override;

  static int SoundId(SoundType type, int id);
  // The category's list of the loaded catalogue itself; null for ADS and values that are no category.
  SoundDatabase::List* GetSoundByType(SoundType type);
  std::vector<std::shared_ptr<ModeSound>>& GetModeSound();
  bool IsGunUnlocked(SoundType type, int gunId) const;
  bool IsGunUsed(SoundType type, int gunId) const;
  void OnUnlockNewGun(SoundType type, int gunId);
  void OnUseGun(const UseGunEvent& event);
  void SaveData();

 private:
  platform::Sequence LoadCatalogue();
  void CacheCatalogue(std::shared_ptr<SoundDatabase> database);
  void OnModeSoundData(std::shared_ptr<ModeSoundData> data);
  void LoadLocalData();
  void ProcessAfterLoadLocalData();
  void MarkUsed(SoundType type, int gunId);

  std::shared_ptr<SaveGameData> _saveGameData;
  std::shared_ptr<SoundDatabase> _soundDatabase = std::make_shared<SoundDatabase>();
  std::shared_ptr<ModeSoundData> _modeSoundData = std::make_shared<ModeSoundData>();
  std::set<int> _soundIdUnlocked;
  std::shared_ptr<std::map<int, bool>> _gunUse;

  bool catalogueCached_ = false;
  bool mergeWaitsForCatalogue_ = false;
  // Callbacks posted to later frames hold this weakly, so none reaches a store that is gone.
  std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
};
