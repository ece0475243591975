/*
 * Keeps cells just for the rows that overlap the viewport of a long list. Scrolling, resizing and
 * reloading each settle the scroll position and then call Refresh, which compares the rows in the
 * window with shown_, pools the cells that left and asks the delegate for the rows that entered.
 * The delegate can call back into GetCellView with a template to draw from that pool. SetDelegate
 * merely marks a reload, so the row count and height stay those of the last reload until OnFrame
 * or an explicit ReloadData.
 */
#include "platform/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/core/Runtime.h"

namespace platform {
namespace {

// A quotient of a length by the row height as a row number from 0 to `rowCount`. It is clamped as
// a floating value first: over a tiny row height it exceeds every int, and the cast could not hold it.
int RowNumber(float quotient, int rowCount) {
  // Written as a negation so that NaN, which fails every comparison, also gives 0.
  if (!(quotient > 0.0F)) return 0;
  // A double holds any int and any float exactly, so the comparison itself adds no rounding.
  return static_cast<double>(quotient) >= rowCount ? rowCount : static_cast<int>(quotient);
}

}  // namespace

RecyclingList::RecyclingList() {
  // Without a current runtime the height stays 0 until SetViewportHeight is called.
  if (Runtime::HasCurrent()) viewportHeight_ = static_cast<float>(Runtime::Current().ScreenHeight());
}

void RecyclingList::SetDelegate(RecyclingListDelegate* listDelegate) {
  delegate_ = listDelegate;
  // A delegate that is a scene object or component must not be called once it is gone.
  const auto* lifetime = dynamic_cast<const Lifetime*>(listDelegate);
  // An empty weak_ptr reads as expired too, so this flag is what separates a plain delegate, which
  // has to outlive its use here, from a destroyed component.
  delegateHasLifetime_ = lifetime != nullptr;
  delegateToken_ = lifetime != nullptr ? lifetime->LifeToken() : std::weak_ptr<const char>{};
  reloadPending_ = true;
}

RecyclingListDelegate* RecyclingList::Delegate() const {
  if (delegateHasLifetime_ && delegateToken_.expired()) return nullptr;
  return delegate_;
}

RecyclingListCell* RecyclingList::GetCellView(const Prefab& cellTemplate) {
  auto& pool = recycled_[&cellTemplate];
  while (!pool.empty()) {
    Ref<RecyclingListCell> cell = pool.back();
    pool.pop_back();
    // Pooled cells can be destroyed while they wait; such entries are dropped here as they are
    // popped.
    if (cell && cell->IsAlive()) {
      cell->Object().SetActive(true);
      return cell.Get();
    }
  }
  auto& made = Object().GetScene().Instantiate(cellTemplate, &Object());
  auto* cell = made.GetComponent<RecyclingListCell>();
  if (cell == nullptr) {
    Object().GetScene().Destroy(made);
    return nullptr;
  }
  // Recycle files the cell under this address, which is how a later call with the same template
  // finds it.
  cell->template_ = &cellTemplate;
  return cell;
}

void RecyclingList::ReloadData(float scrollPositionFactor) {
  // Cleared before the delegate is called, so a SetDelegate made from inside its callbacks still
  // schedules another reload.
  reloadPending_ = false;
  for (auto& shown : shown_)
    if (shown.cell) Recycle(*shown.cell);
  shown_.clear();

  RecyclingListDelegate* listDelegate = Delegate();
  rowCount_ = listDelegate != nullptr ? std::max(0, listDelegate->GetNumberOfCells(*this)) : 0;
  rowHeight_ = rowCount_ > 0 ? std::max(0.0F, listDelegate->GetCellViewSize(*this, 0)) : 0.0F;
  // Has to follow the new count and height, which MaxScroll uses. With 20 rows of 50 and a
  // viewport of 300, the furthest scroll is 1000 - 300 = 700, so a factor of 0.5 gives 350.
  scrollPosition_ = std::clamp(scrollPositionFactor, 0.0F, 1.0F) * MaxScroll();
  Refresh();
}

void RecyclingList::SetViewportHeight(float height) {
  viewportHeight_ = std::max(0.0F, height);
  // A taller window lowers the furthest scroll: in a content height of 1000, growing from 300 to
  // 400 pulls a position of 700 back to 600.
  scrollPosition_ = std::min(scrollPosition_, MaxScroll());
  Refresh();
}

void RecyclingList::SetScrollPosition(float position) {
  scrollPosition_ = std::clamp(position, 0.0F, MaxScroll());
  Refresh();
}

bool RecyclingList::ScrollRowIntoView(int dataIndex) {
  if (dataIndex < 0 || dataIndex >= NumberOfCells()) return false;
  const float top = RowTop(dataIndex);
  const float bottom = top + rowHeight_;
  // With rows of 50, a viewport of 300 and scroll 0, row 8 spans 400 to 450 and takes the second
  // branch, to 150. A row above the window, or taller than it, is aligned by its top.
  if (top < scrollPosition_ || rowHeight_ > viewportHeight_) {
    SetScrollPosition(top);
  } else if (bottom > scrollPosition_ + viewportHeight_) {
    SetScrollPosition(bottom - viewportHeight_);
  }
  return true;
}

float RecyclingList::RowTop(int dataIndex) const {
  if (dataIndex < 0 || dataIndex >= rowCount_) throw std::out_of_range("the list has no such row");
  return TopOf(dataIndex);
}

float RecyclingList::MaxScroll() const { return std::max(0.0F, ContentHeight() - viewportHeight_); }

std::vector<RecyclingListCell*> RecyclingList::VisibleCells() const {
  std::vector<RecyclingListCell*> cells;
  for (const auto& shown : shown_)
    if (shown.cell) cells.push_back(shown.cell.Get());
  return cells;
}

std::size_t RecyclingList::RecycledCount() const {
  std::size_t count = 0;
  for (const auto& [key, pool] : recycled_)
    count += static_cast<std::size_t>(
        std::count_if(pool.begin(), pool.end(), [](const auto& c) { return c != nullptr; }));
  return count;
}

void RecyclingList::OnFrame() {
  if (reloadPending_) ReloadData(0.0F);
}

void RecyclingList::Recycle(RecyclingListCell& cell) {
  if (!cell.IsAlive()) return;
  cell.Object().SetActive(false);
  recycled_[cell.template_].push_back(Ref<RecyclingListCell>(cell));
}

std::pair<int, int> RecyclingList::RowsInWindow() const {
  // Returns an empty range and also keeps a zero height out of the divisions below.
  if (rowCount_ == 0 || rowHeight_ <= 0.0F) return {0, -1};
  const float windowEnd = scrollPosition_ + viewportHeight_;
  // The quotients give the answer up to rounding; the steps after them settle it on the rows' own
  // edges, as the test of each row would.
  int first = RowNumber(std::floor(scrollPosition_ / rowHeight_), rowCount_);
  while (first > 0 && TopOf(first) > scrollPosition_) --first;
  while (first < rowCount_ && TopOf(first + 1) <= scrollPosition_) ++first;
  // The end is exclusive. With rows of 50, scroll 120 and viewport 100, the window ends at 220 and
  // rows 2 to 4 show; at scroll 100 it ends at 200, so row 4, which starts there, is left out.
  int last = RowNumber(std::ceil(windowEnd / rowHeight_), rowCount_) - 1;
  while (last + 1 < rowCount_ && TopOf(last + 1) < windowEnd) ++last;
  while (last >= 0 && TopOf(last) >= windowEnd) --last;
  return {first, last};
}

void RecyclingList::Refresh() {
  const auto [first, last] = RowsInWindow();

  // Rows that left the window go back to the pool first, so the new rows can reuse them.
  std::vector<Shown>& kept = kept_;
  kept.clear();
  for (auto& shown : shown_) {
    if (!shown.cell) continue;
    if (shown.dataIndex >= first && shown.dataIndex <= last)
      kept.push_back(std::move(shown));
    else
      Recycle(*shown.cell);
  }

  RecyclingListDelegate* listDelegate = Delegate();
  std::vector<Shown>& next = next_;
  next.clear();
  // Kept rows and i both ascend, so one index merges them. Moving from rows 2-4 to 4-6 pools 2 and
  // 3, keeps 4 and asks for 5 and 6 at places 1 and 2.
  std::size_t k = 0;
  for (int i = first; i <= last; ++i) {
    if (k < kept.size() && kept[k].dataIndex == i) {
      next.push_back(std::move(kept[k++]));
      continue;
    }
    if (listDelegate == nullptr) continue;
    RecyclingListCell* cell = listDelegate->GetCellView(*this, i, i - first);
    // The row gets no entry in shown_, so the next refresh that still has it in the window asks
    // for it again.
    if (cell == nullptr) continue;
    if (cell->Object().Parent() != &Object()) cell->Object().SetParent(&Object());
    if (!cell->Object().ActiveSelf()) cell->Object().SetActive(true);
    next.push_back(Shown{i, Ref<RecyclingListCell>(cell)});
  }

  // Kept rows need this too, as their place shifts with the first row. It runs after the
  // delegate's calls, so inside GetCellView a reused cell still reports its previous row.
  for (auto& shown : next) {
    shown.cell->dataIndex_ = shown.dataIndex;
    shown.cell->cellIndex_ = shown.dataIndex - first;
    shown.cell->top_ = TopOf(shown.dataIndex);
  }
  // Swapping hands the old buffer to next_, whose capacity serves the next refresh.
  shown_.swap(next);
  next.clear();
  kept.clear();
}

SceneObject* RecyclingListCell::EntryObject(int entry) const {
  return entry == dataIndex_ ? &Object() : nullptr;
}

SceneObject* RecyclingList::EntryObjectOnScreen(int entry) const {
  // Goes through the virtual EntryObject, so a row type that shows several entries side by side
  // can answer for each of them.
  for (const RecyclingListCell* cell : VisibleCells())
    if (SceneObject* object = cell->EntryObject(entry)) return object;
  return nullptr;
}

}  // namespace platform
