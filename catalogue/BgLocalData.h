// The background record, saved whole as "bg.data": the backgrounds unlocked by rewarded video in the
// order of unlocking, and the selected background.
#pragma once

#include <vector>

#include "platform/data/RecordFields.h"

class BgLocalData {
 public:
  std::vector<int> backgroundIdUnlocked;
  int SelectedBackgroundId = 0;

  // The saved fields, in the order of the file.
  template <class Self, class Visit>
  static void VisitFields(Self& data, Visit& visit) {
    visit("backgroundIdUnlocked", data.backgroundIdUnlocked);
    visit("SelectedBackgroundId", data.SelectedBackgroundId);
  }
};
