/*
 * Converts the sound progress record to and from its JSON fields.
 */
#include "catalogue/SaveGameData.h"

void WriteRecord(platform::JsonFieldWriter& out, const SaveGameData& data) {
  out.Write("gunIdUnlocked", data.gunIdUnlocked);
  out.Write("gunUsed", data.gunUsed.get());
}

void ReadRecord(const platform::JsonFieldReader& in, SaveGameData& data) {
  in.Read("gunIdUnlocked", data.gunIdUnlocked);
  // Three cases: a stored null clears the map, an absent field keeps the current one, and a value
  // replaces it with a new map.
  if (in.IsNull("gunUsed")) {
    data.gunUsed = nullptr;
  } else if (in.Has("gunUsed")) {
    auto used = std::make_shared<std::map<int, bool>>();
    in.Read("gunUsed", *used);
    data.gunUsed = std::move(used);
  }
}
