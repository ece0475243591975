/*
 * Drives a RecyclingList through a scripted delegate and checks which rows it shows, which views
 * it reuses and what it asks for. The delegate logs each row request with its frame, so the tests
 * can tell a reload that waits for the list's next update from one that runs at once. Views come
 * from a counting template, which separates making a view from reusing one. The fixture fixes the
 * window at 250 and rows default to 100 high, so most expected positions can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/ui/RecyclingList.h"

using platform::RecyclingList;
using platform::RecyclingListCell;

namespace {

// Records which row the delegate last filled this view for. It starts at -1, which matches no row
// index, so a view shown without being filled fails the comparison in ShownRows.
class NumberCell : public RecyclingListCell {
 public:
  int shownRow = -1;
};

// Serves `rows` rows of `height` and notes every row view it is asked for, with its frame.
class RowSource : public platform::RecyclingListDelegate {
 public:
  int GetNumberOfCells(RecyclingList&) override { return rows; }
  float GetCellViewSize(RecyclingList&, int dataIndex) override {
    heightsAsked.push_back(dataIndex);
    return height;
  }
  RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override {
    // Logged before any view is made, so a request that ends in null still counts. An entry reads
    // row/place@frame: "2/2@3" is row 2, third on screen, asked for in frame 3.
    asked.push_back(std::to_string(dataIndex) + "/" + std::to_string(cellIndex) + "@" +
                    std::to_string(platform::Runtime::Current().Frame()));
    // The cast gives null both for a null view and for a view of another type. That null goes back
    // to the list, which then leaves the row out.
    auto* cell = dynamic_cast<NumberCell*>(list.GetCellView(cellTemplate));
    if (cell != nullptr) cell->shownRow = dataIndex;
    return cell;
  }

  int rows = 10;
  float height = 100.0F;
  int made = 0;
  // Runs once for each view really built, so `made` stays put when a view is reused. The lambda
  // holds this object's address: a copied RowSource would go on counting in the original.
  platform::Prefab cellTemplate = [this](platform::SceneObject& root) {
    ++made;
    root.AddComponent<NumberCell>();
  };
  std::vector<std::string> asked;
  std::vector<int> heightsAsked;
};

class RecyclingListTest : public testing_support::PlatformFixture {
 protected:
  RecyclingListTest() : list(Rt().GetScene().CreateObject("List").AddComponent<RecyclingList>()) {
    list.SetViewportHeight(250.0F);
  }

  // Returns the data indexes from top to bottom and also checks that each view was refilled for
  // the row it now stands for, which a recycled view with stale content would fail.
  std::vector<int> ShownRows() const {
    std::vector<int> rows;
    for (auto* cell : list.VisibleCells()) {
      EXPECT_EQ(cell->DataIndex(), dynamic_cast<NumberCell*>(cell)->shownRow);
      rows.push_back(cell->DataIndex());
    }
    return rows;
  }

  RowSource source;
  RecyclingList& list;
};

TEST_F(RecyclingListTest, ADelegateIsAskedForTheVisibleRowsAtTheListsNextUpdate) {
  // Two frames pass before the delegate is set, so the "@3" below shows that the requests came in
  // the update after SetDelegate.
  Frames(2);
  list.SetDelegate(&source);
  EXPECT_TRUE(list.IsReloadPending());
  EXPECT_TRUE(source.asked.empty()) << "setting the delegate only marks the list";
  Frames(1);
  EXPECT_FALSE(list.IsReloadPending());
  EXPECT_EQ(source.asked, (std::vector<std::string>{"0/0@3", "1/1@3", "2/2@3"}));
  EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(list.ContentHeight(), 1000.0F);
  Frames(3);
  EXPECT_EQ(source.asked.size(), 3U) << "no reload without a new request";
}

TEST_F(RecyclingListTest, ScrollingRecyclesRowsThatLeaveTheWindowAndClampsAtTheEnds) {
  list.SetDelegate(&source);
  Frames(1);
  auto* topRow = list.VisibleCells().front();

  list.SetScrollPosition(150.0F);  // window [150, 400): rows 1 to 3
  EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.VisibleCells().back(), topRow) << "row 3 reuses the view of row 0";
  EXPECT_TRUE(list.VisibleCells().back()->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(list.VisibleCells().back()->Top(), 300.0F);
  // The cell index is the place on screen, not a number tied to the view: with row 1 on top, row 3
  // has place 3 - 1 = 2, though the same view had place 0 as row 0.
  EXPECT_EQ(list.VisibleCells().back()->CellIndex(), 2);

  // Ten rows of 100 less the window of 250 leave 750 as the furthest position, so 5000 is cut to
  // 750 and the window [750, 1000) shows rows 7 to 9.
  list.SetScrollPosition(5000.0F);
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 750.0F);
  EXPECT_EQ(ShownRows(), (std::vector<int>{7, 8, 9}));
  list.SetScrollPosition(-20.0F);
  EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(source.made, 3) << "never more views than fit on screen";
  // All three views are on screen again after the jumps, so none is left waiting.
  EXPECT_EQ(list.RecycledCount(), 0U);
}

TEST_F(RecyclingListTest, ARowHoldsTheEntryOfItsIndexAndOnlyRowsOnScreenAreAsked) {
  list.SetDelegate(&source);
  Frames(1);
  list.SetScrollPosition(150.0F);  // rows 1 to 3, row 3 in the recycled view of row 0
  // RowSource does not override GetNumberOfEntries, so this is the base delegate's answer, drawn
  // from the row count.
  EXPECT_EQ(source.GetNumberOfEntries(list), 10) << "one entry a row unless the delegate says more";
  for (int entry : {1, 3}) {
    ASSERT_NE(list.EntryObjectOnScreen(entry), nullptr) << entry;
    EXPECT_EQ(list.EntryObjectOnScreen(entry)->GetComponent<NumberCell>()->shownRow, entry);
  }
  EXPECT_EQ(list.EntryObjectOnScreen(0), nullptr) << "scrolled out, though its old view is on screen";
  EXPECT_EQ(list.EntryObjectOnScreen(9), nullptr);
}

// Rows of 100 in a window of 250: bringing a row into view moves the window as little as it must,
// and only the rows that enter it are asked for.
TEST_F(RecyclingListTest, BringingARowIntoViewScrollsAsLittleAsItMust) {
  list.SetDelegate(&source);
  Frames(1);
  // The steps depend on their order, as each starts where the last one ended. Row 1 is already in
  // view only because row 2 moved the window to [50, 300); row 4 lies above the window only
  // because row 9 moved it to 750.
  struct Step {
    int row;
    float scroll;
    std::vector<int> shown;
  } steps[] = {
      {2, 50.0F, {0, 1, 2}},   // its bottom at the window's bottom
      {1, 50.0F, {0, 1, 2}},   // already wholly in view: nothing moves
      {9, 750.0F, {7, 8, 9}},  // the last row, at the end
      {4, 400.0F, {4, 5, 6}},  // above the window: its top at the top
      {0, 0.0F, {0, 1, 2}},
  };
  for (const Step& step : steps) {
    source.asked.clear();
    const float before = list.ScrollPosition();
    EXPECT_TRUE(list.ScrollRowIntoView(step.row));
    EXPECT_FLOAT_EQ(list.ScrollPosition(), step.scroll) << "row " << step.row;
    EXPECT_EQ(ShownRows(), step.shown) << "row " << step.row;
    // Holds for the second step alone, 50 to 50. Exact comparison works because these positions
    // are whole numbers that a float holds exactly.
    if (before == step.scroll) {
      EXPECT_TRUE(source.asked.empty()) << "row " << step.row;
    }
  }
  EXPECT_FALSE(list.ScrollRowIntoView(10));
  EXPECT_FALSE(list.ScrollRowIntoView(-1));
  // The last step left the list at 0, so the window becomes [120, 370), which overlaps rows 1 to
  // 3.
  list.ScrollBy(120.0F);
  EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(source.made, 3);
}

TEST_F(RecyclingListTest, ReloadReturnsToTheTopAndAsksForTheCountAgain) {
  list.SetDelegate(&source);
  Frames(1);
  list.SetScrollPosition(600.0F);
  source.asked.clear();
  source.rows = 2;

  // Unlike SetDelegate, this reloads within the call: no frame is stepped, and the requests below
  // carry the current frame, 1.
  list.ReloadData(0);
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 0.0F);
  EXPECT_EQ(source.asked, (std::vector<std::string>{"0/0@1", "1/1@1"}));
  EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1}));
  EXPECT_EQ(list.RecycledCount(), 1U) << "the third view waits, hidden, for reuse";
  EXPECT_EQ(source.made, 3);

  source.rows = 0;
  list.ReloadData(0);
  EXPECT_TRUE(list.VisibleCells().empty());
  EXPECT_FLOAT_EQ(list.ContentHeight(), 0.0F);
}

TEST_F(RecyclingListTest, RowsAreLeftOutWhereNoViewCanBeMade) {
  class Plain : public platform::Component {};
  // Replaced before the delegate is set, so the first reload already builds objects without a
  // NumberCell. All three rows are still asked for: one null answer does not end the reload.
  source.cellTemplate = [](platform::SceneObject& root) { root.AddComponent<Plain>(); };
  list.SetDelegate(&source);
  Frames(1);
  EXPECT_EQ(source.asked.size(), 3U);
  EXPECT_TRUE(list.VisibleCells().empty());
  EXPECT_TRUE(list.Object().Children().empty()) << "objects that are no row view are not kept";
}

TEST_F(RecyclingListTest, ADestroyedComponentDelegateIsNoLongerCalled) {
  // The list is handed the RowSource part of an object whose lifetime belongs to the scene, so
  // destroying the holder must also clear the list's delegate pointer.
  struct ComponentSource : platform::Component, RowSource {};
  auto& holder = Rt().GetScene().CreateObject("Owner");
  auto& owner = holder.AddComponent<ComponentSource>();
  list.SetDelegate(&owner);
  Frames(1);
  ASSERT_EQ(list.VisibleCells().size(), 3U);
  Rt().GetScene().Destroy(holder);
  Frames(1);
  EXPECT_EQ(list.Delegate(), nullptr);
  list.ReloadData(0);
  EXPECT_TRUE(list.VisibleCells().empty());
}

// The rows on screen are those whose extent overlaps the window, whatever the list's length: a long
// list with a height no float holds exactly, at its ends, on row edges and inside rows.
TEST_F(RecyclingListTest, TheRowsOnScreenAreThoseTheWindowOverlapsOnAListOfAnyLength) {
  source.rows = 100000;
  // Near the end of this list, at about 10.7 million, neighbouring floats are a whole unit apart,
  // so row edges are rounded and a careless division could pick the wrong row.
  source.height = 107.3F;
  list.SetDelegate(&source);
  Frames(1);
  EXPECT_EQ(source.heightsAsked, std::vector<int>{0}) << "one height for every row, asked once";
  EXPECT_FLOAT_EQ(list.ContentHeight(), 100000 * 107.3F);
  const float h = source.height;
  const float maxScroll = list.ContentHeight() - list.ViewportHeight();
  for (const float scroll :
       {0.0F, h - 0.01F, h, 2 * h, 3 * h + 0.5F, 50000 * h, 50000 * h + h / 2, maxScroll - h, maxScroll}) {
    list.SetScrollPosition(scroll);
    std::vector<int> expected;
    // Read back from the list, so the expected rows follow the position it really took after any
    // clamping.
    const float position = list.ScrollPosition();
    // The quotient may be rounded across a row edge, so the search starts three rows early and
    // lets the overlap tests below decide; max keeps it from going below row 0.
    for (int row = std::max(0, static_cast<int>(position / h) - 3); row < source.rows; ++row) {
      // A row ends where the next begins, so that rows neither overlap nor leave gaps.
      const float top = static_cast<float>(row) * h;
      if (top >= position + list.ViewportHeight()) break;
      // Strict, so a row that ends exactly at the window's top is out: scrolled to h, row 0 ends
      // at h and row 1 comes first.
      if (static_cast<float>(row + 1) * h > position) expected.push_back(row);
    }
    EXPECT_EQ(ShownRows(), expected) << "scrolled to " << scroll;
    for (auto* cell : list.VisibleCells())
      EXPECT_FLOAT_EQ(cell->Top(), list.RowTop(cell->DataIndex())) << "scrolled to " << scroll;
  }
  // 250 / 107.3 is about 2.33, so a window that starts low inside a row can touch four rows.
  EXPECT_LE(source.made, 4) << "never more views than fit on screen";

  source.asked.clear();
  list.ReloadData(1.0F);
  EXPECT_EQ(source.asked.size(), 3U) << "a reload asks for the rows on screen only";
  // The second 0 comes from this reload: the height is asked for again, but still for row 0 only.
  EXPECT_EQ(source.heightsAsked, (std::vector<int>{0, 0}));
  EXPECT_THROW(list.RowTop(100000), std::out_of_range);

  // Rows with no height show nothing, and take no room; rows of a tiny height all fit on screen.
  source.height = 0.0F;
  list.ReloadData(0.5F);
  EXPECT_TRUE(list.VisibleCells().empty());
  EXPECT_FLOAT_EQ(list.ContentHeight(), 0.0F);
  source.rows = 3;
  // The window divided by this height is about 2.5e32, far beyond an int, so the rows shown have
  // to be bounded by the row count.
  source.height = 1e-30F;
  list.ReloadData(0.5F);
  EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
