// The grid-list behaviour shared by the selection screens' list controllers: a copy of a catalogue list
// served to a recycling list as rows of a fixed number of items and a fixed height.
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/events/Disposable.h"
#include "platform/ui/RecyclingList.h"
#include "platform/core/Scene.h"

// `RowClass` is the controller's row view, a list cell with SetData(first index, list copy).
template <class Record, class RowClass>
class GridListController : public platform::Component, public platform::RecyclingListDelegate {
 public:
  using ListCopy = std::vector<std::shared_ptr<Record>>;

  // Rows: none while the list copy does not exist, else the item count over the items per row,
  // rounded up (worked in single precision).
  int GetNumberOfCells(platform::RecyclingList& list) override {
    (void)list;
    if (!_data) return 0;
    return static_cast<int>(
        std::ceil(static_cast<float>(_data->size()) / static_cast<float>(_numberCellPerRow)));
  }

  // Entries: the list copy's, none while it does not exist.
  int GetNumberOfEntries(platform::RecyclingList& list) override {
    (void)list;
    return _data ? static_cast<int>(_data->size()) : 0;
  }

  float GetCellViewSize(platform::RecyclingList& list, int dataIndex) override {
    (void)list;
    (void)dataIndex;
    return _rowHeight;
  }

  platform::RecyclingListCell* GetCellView(platform::RecyclingList& list, int dataIndex,
                                           int cellIndex) override {
    (void)cellIndex;
    platform::RecyclingListCell* cell = list.GetCellView(RowTemplate());
    auto* row = dynamic_cast<RowClass*>(cell);
    if (row == nullptr) {
      // A row of another class cannot be filled; it is not left lying under the list either.
      if (cell != nullptr) cell->Object().GetScene().Destroy(cell->Object());
      return nullptr;
    }
    const int first = dataIndex * _numberCellPerRow;
    const int last = first + _numberCellPerRow - 1;
    row->Object().SetName("Cell " + std::to_string(first) + " to " + std::to_string(last));
    FillRow(*row, first);
    return row;
  }

  int NumberCellPerRow() const { return _numberCellPerRow; }
  float RowHeight() const { return _rowHeight; }
  const std::optional<ListCopy>& Data() const { return _data; }

  // The screen's list, set in the editor.
  platform::Ref<platform::RecyclingList> scroller;

 protected:
  // At least one item per row: the row count divides by it.
  GridListController(int numberCellPerRow, float rowHeight)
      : _numberCellPerRow(numberCellPerRow), _rowHeight(rowHeight) {
    if (numberCellPerRow < 1) throw std::invalid_argument("a grid row holds at least one item");
  }

  void OnFirstFrame() override {
    platform::Component::OnFirstFrame();
    if (scroller) scroller->SetDelegate(this);
  }

  // The row template the list makes and recycles rows from; it must stay at one address.
  virtual const platform::Prefab& RowTemplate() const = 0;

  // Fills a row whose first entry is `first`; rows that take more than the list copy override it (a
  // row class without the two-argument SetData must).
  virtual void FillRow(RowClass& row, int first) {
    static const ListCopy kNone;
    if constexpr (requires { row.SetData(first, kNone); }) row.SetData(first, _data ? *_data : kNone);
  }

  // The group of the controller's broker subscriptions, made on first need.
  platform::DisposableGroup& CompositeDisposable() {
    if (!_compositeDisposable) _compositeDisposable = std::make_unique<platform::DisposableGroup>();
    return *_compositeDisposable;
  }

  const int _numberCellPerRow;
  const float _rowHeight;
  // The list copy: the catalogue's own records plus the controller's placeholders; none until built.
  std::optional<ListCopy> _data;
  std::unique_ptr<platform::DisposableGroup> _compositeDisposable;
};
