// The sound progress record, saved whole as "savegame.data": the keys unlocked by rewarded video in
// the order of unlocking, and the keys of the sounds opened at least once.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/data/RecordFields.h"

class SaveGameData {
 public:
  std::vector<int> gunIdUnlocked;
  // Shared with the store's used map once loaded; a stored null reads as none.
  std::shared_ptr<std::map<int, bool>> gunUsed = std::make_shared<std::map<int, bool>>();

  // The saved fields, in the order of the file.
  template <class Self, class Visit>
  static void VisitFields(Self& data, Visit& visit) {
    visit("gunIdUnlocked", data.gunIdUnlocked);
    visit("gunUsed", data.gunUsed);
  }
};
