/*
 * Gives each thumbnail its entry first and the selected id second, since the marker is compared
 * with the entry just set.
 */
#include "selection/BackgroundRowView.h"

void BackgroundRowView::SetData(int startingIndex, const ListCopy& data, int selectedBaclgroundId) {
  for (std::size_t k = 0; k < rowViews.size(); ++k) {
    BackgroundCellView* item = rowViews[k];
    if (item == nullptr) continue;
    const int index = startingIndex + static_cast<int>(k);
    const auto at = static_cast<std::size_t>(index);
    // With 5 backgrounds the last row starts at 4: Left gets entry 4, Right gets null.
    item->SetData(index, index >= 0 && at < data.size() ? data[at] : nullptr);
    item->RefreshSelectState(selectedBaclgroundId);
  }
}
