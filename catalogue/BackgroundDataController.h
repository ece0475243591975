// The background store: loads the background catalogue, knows which backgrounds are unlocked and which
// one is selected, keeps both in "bg.data", and handles the select and unlock messages.
#pragma once

#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "catalogue/BackgroundDatabase.h"
#include "catalogue/BgLocalData.h"
#include "catalogue/SelectBackground.h"
#include "catalogue/UnlockBackground.h"
#include "foundation/IDataLoader.h"
#include "platform/events/Disposable.h"

// Rules beyond the start sequence:
// - Construction does nothing; the message handlers are subscribed by Start.
// - Until the catalogue arrives, and when it is missing (logged as an error naming the path), the store
//   answers from an empty catalogue; a missing catalogue still lets the record load and merge.
// - Before the record is loaded, CurrentBackground reads 0, and writes, unlocks and selections are
//   dropped, each with an error line naming the operation and what was dropped: saving then would
//   replace the stored record with one that has lost its unlocks.
class BackgroundDataController : public IDataLoader {
 public:
  BackgroundDataController() = default;

  platform::Sequence Start() override;
  void Destroy() override;

  int CurrentBackground() const;
  void CurrentBackground(int value);

  std::vector<std::shared_ptr<BackgroundConfig>>& GetBackgroundConfigs();
  // The first record with this id, in list order; null when there is none.
  std::shared_ptr<BackgroundConfig> GetBackgroundConfig(int id) const;
  bool IsBackgroundUnlocked(int bgId) const;

  void UnlockBg(const UnlockBackground& event);
  void OnSelectBackground(const SelectBackground& event);
  void SaveData();

 private:
  void OnCatalogueArrived(std::shared_ptr<BackgroundDatabase> database);
  void LoadLocalData();
  void ProcessAfterLoadLocalData();
  // False, with the error line naming the operation and the change it drops, when the record is
  // not loaded.
  bool RecordLoadedFor(std::string_view operation, std::string_view change, int backgroundId) const;

  std::shared_ptr<BgLocalData> _localData;
  std::shared_ptr<BackgroundDatabase> _backgroundDatabase = std::make_shared<BackgroundDatabase>();
  std::set<int> _bgIdUnlocked;
  std::unique_ptr<platform::DisposableGroup> _compositeDisposable;

  // Callbacks that may come after the store is gone hold this weakly.
  std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
};
