// One row of a grid list: a list cell holding one item view per column, filled from a list copy.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/RecyclingList.h"
#include "selection/GridItemView.h"

// What every grid row answers whatever its record: its item objects, left to right (for the tools
// that address a list's tiles).
class GridRow : public platform::RecyclingListCell {
 public:
  virtual std::size_t ItemCount() const = 0;
  virtual platform::SceneObject* ItemObject(std::size_t column) const = 0;
};

template <class Record>
class GridRowView : public GridRow {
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

  std::size_t ItemCount() const override { return rowViews.size(); }
  platform::SceneObject* ItemObject(std::size_t column) const override {
    return column < rowViews.size() && rowViews[column] != nullptr ? &rowViews[column]->Object() : nullptr;
  }

  // Set by the row template, one per column, left to right.
  std::vector<GridItemView<Record>*> rowViews;
};
