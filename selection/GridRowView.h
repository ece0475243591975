// One row of a grid list: a list cell holding one item view per column, filled from a list copy.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/RecyclingList.h"
#include "selection/GridItemView.h"

template <class Record>
class GridRowView : public platform::RecyclingListCell {
 public:
  using ListCopy = std::vector<std::shared_ptr<Record>>;

  // Item k shows entry `startingIndex` + k, or nothing past the end of the list.
  void SetData(int startingIndex, const ListCopy& data) {
    for (std::size_t k = 0; k < rowViews.size(); ++k) {
      const auto index = static_cast<std::size_t>(startingIndex) + k;
      std::shared_ptr<Record> entry = index < data.size() ? data[index] : nullptr;
      if (rowViews[k] != nullptr) rowViews[k]->SetData(std::move(entry));
    }
  }

  // Row r holds entries r * columns to r * columns + columns - 1, one item view each.
  platform::SceneObject* EntryObject(int entry) const override {
    const int columns = static_cast<int>(rowViews.size());
    const int column = entry - DataIndex() * columns;
    if (DataIndex() < 0 || column < 0 || column >= columns) return nullptr;
    const auto* item = rowViews[static_cast<std::size_t>(column)];
    return item != nullptr ? &item->Object() : nullptr;
  }

  // Set by the row template, one per column, left to right.
  std::vector<GridItemView<Record>*> rowViews;
};
