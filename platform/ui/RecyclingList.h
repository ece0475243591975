// A virtualised vertical list: a delegate supplies the row count, the rows' one height and the row
// views; only the rows inside the viewport exist, and rows that leave it are kept for reuse. The rows
// on screen are found by arithmetic, so a scroll or a reload costs the same however long the list.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Scene.h"

namespace platform {

class RecyclingList;

// Base of every row view the list shows. One cell is one row; a row shows one entry of the owner's data
// or several side by side.
class RecyclingListCell : public Component {
 public:
  // The object that shows entry `entry` of the data while this cell holds it, else none. By default a
  // row holds one entry, the one of its own index, shown by the cell's object.
  virtual SceneObject* EntryObject(int entry) const;

  // The row this cell shows, and its place among the visible cells, as of its last use.
  int DataIndex() const { return dataIndex_; }
  int CellIndex() const { return cellIndex_; }
  // Offset of the row's top edge from the top of the content.
  float Top() const { return top_; }

 private:
  friend class RecyclingList;
  int dataIndex_ = -1;
  int cellIndex_ = -1;
  float top_ = 0.0F;
  const Prefab* template_ = nullptr;  // the template it was made from, for reuse
};

// What the list asks of its owner, during its update, its reload and its scrolling.
class RecyclingListDelegate {
 public:
  virtual int GetNumberOfCells(RecyclingList& list) = 0;
  // Every row has the height of the first: the list asks for row 0's, once per reload.
  virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
  // The filled row view for `dataIndex`; `cellIndex` is its place among the rows being shown. Null
  // leaves that row empty.
  virtual RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) = 0;
  // The entries of the data the rows show: by default one a row.
  virtual int GetNumberOfEntries(RecyclingList& list) { return GetNumberOfCells(list); }

  virtual ~RecyclingListDelegate() = default;
};

class RecyclingList : public Component {
 public:
  RecyclingList();

  // Marks the list for a reload at its next per-frame step. A delegate that is a scene component
  // counts as none once it is destroyed.
  void SetDelegate(RecyclingListDelegate* listDelegate);
  RecyclingListDelegate* Delegate() const;
  bool IsReloadPending() const { return reloadPending_; }

  // A recycled row made from this template when there is one, else a new one instantiated under the
  // list. Templates are told apart by address, so keep each one in a place that stays put. Null when
  // the template makes no RecyclingListCell.
  RecyclingListCell* GetCellView(const Prefab& cellTemplate);

  // Asks the delegate again for the row count and height and rebuilds the visible rows, scrolled to
  // `scrollPositionFactor` of the way down (0 the top, 1 the bottom).
  void ReloadData(float scrollPositionFactor = 0.0F);

  // The height of the visible window; by default the screen's height.
  float ViewportHeight() const { return viewportHeight_; }
  void SetViewportHeight(float height);
  // Distance scrolled from the top, kept between 0 and the content height minus the viewport.
  // Scrolling shows the rows that enter the window (recycled ones first) and recycles those that
  // leave it, as a user's swipe does; rows that stay on screen are not asked for again.
  float ScrollPosition() const { return scrollPosition_; }
  void SetScrollPosition(float position);
  void ScrollBy(float delta) { SetScrollPosition(scrollPosition_ + delta); }
  // Scrolls as little as brings row `dataIndex` wholly into the window (its top at the window's top
  // when it is taller); false, with nothing moved, for a row the list does not have.
  bool ScrollRowIntoView(int dataIndex);
  // The top of row `dataIndex` from the top of the content, as of the last reload; throws
  // std::out_of_range for a row the list does not have.
  float RowTop(int dataIndex) const;
  float ContentHeight() const { return static_cast<float>(rowCount_) * rowHeight_; }
  int NumberOfCells() const { return rowCount_; }

  // The rows on screen, top first.
  std::vector<RecyclingListCell*> VisibleCells() const;
  // The object that shows entry `entry` of the data, among the rows on screen; none when its row is
  // not on screen.
  SceneObject* EntryObjectOnScreen(int entry) const;
  // Rows kept for reuse, not on screen.
  std::size_t RecycledCount() const;

 protected:
  void OnFrame() override;

 private:
  struct Shown {
    int dataIndex;
    Ref<RecyclingListCell> cell;
  };
  void Refresh();
  // The rows that overlap the window [scroll, scroll + viewport), as [first, last]; empty when first
  // is past last.
  std::pair<int, int> RowsInWindow() const;
  // Where row `row` begins, unchecked: rows past the last have their tops too.
  float TopOf(int row) const { return static_cast<float>(row) * rowHeight_; }
  void Recycle(RecyclingListCell& cell);
  float MaxScroll() const;

  RecyclingListDelegate* delegate_ = nullptr;
  std::weak_ptr<const char> delegateToken_;
  bool delegateHasLifetime_ = false;
  bool reloadPending_ = false;
  float viewportHeight_ = 0.0F;
  float scrollPosition_ = 0.0F;
  int rowCount_ = 0;  // as of the last reload
  float rowHeight_ = 0.0F;
  std::vector<Shown> shown_;        // top first
  std::vector<Shown> kept_, next_;  // kept between refreshes, so scrolling does not allocate
  std::map<const Prefab*, std::vector<Ref<RecyclingListCell>>> recycled_;
};

}  // namespace platform
