// One row of the background grid: two thumbnails, filled from the list copy with the selected id.
#pragma once

#include <memory>
#include <vector>

#include "catalogue/BackgroundConfig.h"
#include "platform/ui/RecyclingList.h"
#include "selection/BackgroundCellView.h"

class BackgroundRowView : public platform::RecyclingListCell {
 public:
  using ListCopy = std::vector<std::shared_ptr<BackgroundConfig>>;

  // Editor data: the thumbnails, left to right.
  std::vector<BackgroundCellView*> rowViews;

  // Thumbnail k shows entry startingIndex + k, or nothing past the end, and marks the selected one.
  void SetData(int startingIndex, const ListCopy& data, int selectedBaclgroundId);
};
