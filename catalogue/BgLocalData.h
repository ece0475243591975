// The background record, saved whole as "bg.data": the backgrounds unlocked by rewarded video in the
// order of unlocking, and the selected background.
#pragma once

#include <vector>

#include "platform/data/JsonFields.h"

class BgLocalData {
 public:
  std::vector<int> backgroundIdUnlocked;
  int SelectedBackgroundId = 0;
};

void WriteRecord(platform::JsonFieldWriter& out, const BgLocalData& data);
void ReadRecord(const platform::JsonFieldReader& in, BgLocalData& data);
