/*
 * Writes and reads the background record under the same two keys, so renaming a key in one
 * function alone loses that field on the next load.
 */
#include "catalogue/BgLocalData.h"

void WriteRecord(platform::JsonFieldWriter& out, const BgLocalData& data) {
  out.Write("backgroundIdUnlocked", data.backgroundIdUnlocked);
  out.Write("SelectedBackgroundId", data.SelectedBackgroundId);
}

void ReadRecord(const platform::JsonFieldReader& in, BgLocalData& data) {
  in.Read("backgroundIdUnlocked", data.backgroundIdUnlocked);
  in.Read("SelectedBackgroundId", data.SelectedBackgroundId);
}
