// The sound progress record, saved whole as "savegame.data": the keys unlocked by rewarded video in
// the order of unlocking, and the keys of the sounds opened at least once.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/data/JsonFields.h"

class SaveGameData {
 public:
  std::vector<int> gunIdUnlocked;
  // Shared with the store's used map once loaded; a stored null reads as none.
  std::shared_ptr<std::map<int, bool>> gunUsed = std::make_shared<std::map<int, bool>>();
};

void WriteRecord(platform::JsonFieldWriter& out, const SaveGameData& data);
void ReadRecord(const platform::JsonFieldReader& in, SaveGameData& data);
