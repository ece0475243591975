/*
 * Tests the shared grid controller on its own, with small item, row and grid classes that record
 * what they are given. The controller divides a flat list into rows of a fixed width, becomes the
 * list's delegate when it starts, and fills row views that the list recycles while scrolling.
 * Tests create the grid, build its entries and then step one frame, since nothing is shown before
 * that start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "catalogue/SoundConfig.h"
#include "platform/ui/RecyclingList.h"
#include "selection/GridListController.h"
#include "selection/GridRowView.h"

using platform::RecyclingList;

namespace {

using Entries = std::vector<std::shared_ptr<SoundConfig>>;

class ShownItem : public GridItemView<SoundConfig> {
 public:
  // Keeps the pointer it was given, null included, so a test can tell an empty item from a filled
  // one and compare record identity.
  void SetData(std::shared_ptr<SoundConfig> entry) override {
    shown = std::move(entry);
    ++fills;
  }
  std::shared_ptr<SoundConfig> shown;
  int fills = 0;
};

class ShownRow : public GridRowView<SoundConfig> {};

class ShownGrid : public GridListController<SoundConfig, ShownRow> {
 public:
  // The row template adds its items from left to right, and that order decides which entry an item
  // receives: item k of row r shows entry r * perRow + k.
  ShownGrid(int perRow, float rowHeight) : GridListController(perRow, rowHeight) {
    rowTemplate = [perRow](platform::SceneObject& root) {
      auto& row = root.AddComponent<ShownRow>();
      for (int k = 0; k < perRow; ++k)
        row.rowViews.push_back(&root.GetScene().CreateObject("Item", &root).AddComponent<ShownItem>());
    };
  }
  // Sets the list copy directly. The tests call it before the first frame, so the rows are there
  // when the list first asks.
  void Build(const Entries& entries) { _data = entries; }
  const platform::Prefab& RowTemplate() const override { return rowTemplate; }
  // Public so that a test can replace it with a template that builds another kind of row.
  platform::Prefab rowTemplate;
};

Entries Numbered(int count) {
  Entries entries;
  for (int i = 0; i < count; ++i) {
    entries.push_back(std::make_shared<SoundConfig>());
    entries.back()->id = i;
  }
  return entries;
}

// What a row shows: each item's entry id, or -1 for an empty item.
std::vector<int> Shown(const platform::RecyclingListCell& row) {
  std::vector<int> ids;
  // The cast to a reference throws if the cell is not a ShownRow, so a wrong row class fails
  // loudly here.
  for (auto* item : dynamic_cast<const ShownRow&>(row).rowViews) {
    auto* shown = dynamic_cast<ShownItem*>(item);
    ids.push_back(shown->shown ? shown->shown->id : -1);
  }
  return ids;
}

class GridListControllerTest : public testing_support::RuntimeFixture {
 protected:
  // The scroller is assigned before any frame is stepped, because the controller attaches itself
  // to it on starting. The list member is null until this has run.
  ShownGrid& MakeGrid(int perRow, float rowHeight, float viewport) {
    auto& screen = Rt().GetScene().CreateObject("Screen");
    list = &Rt().GetScene().CreateObject("Scroller", &screen).AddComponent<RecyclingList>();
    list->SetViewportHeight(viewport);
    auto& grid = screen.AddComponent<ShownGrid>(perRow, rowHeight);
    grid.scroller = list;
    return grid;
  }
  RecyclingList* list = nullptr;
};

TEST_F(GridListControllerTest, AControllerWithoutItsListCopyReportsNoRows) {
  auto& grid = MakeGrid(2, 450.0F, 2000.0F);
  EXPECT_EQ(grid.GetNumberOfCells(*list), 0);
  Frames(1);
  // The delegate is attached even without entries; the list just receives a row count of zero.
  EXPECT_EQ(list->Delegate(), &grid);
  EXPECT_TRUE(list->VisibleCells().empty());
}

TEST_F(GridListControllerTest, TheListAsksForRowsInTheFrameTheControllerStarts) {
  auto& grid = MakeGrid(3, 284.0F, 600.0F);
  grid.Build(Numbered(20));
  EXPECT_EQ(list->Delegate(), nullptr);
  Frames(1);
  // Rows start at 0, 284 and 568, and the third still begins inside the 600 high viewport, so
  // three are made of the seven that 20 entries need.
  ASSERT_EQ(list->VisibleCells().size(), 3U);
  EXPECT_EQ(list->VisibleCells()[1]->Object().Name(), "Cell 3 to 5");
  EXPECT_EQ(Shown(*list->VisibleCells()[1]), (std::vector<int>{3, 4, 5}));
  auto* item = dynamic_cast<ShownItem*>(dynamic_cast<ShownRow*>(list->VisibleCells()[0])->rowViews[0]);
  EXPECT_EQ(item->shown, grid.Data()->at(0)) << "items show the list copy's own records";
}

// The expected row count is the entry count divided by the width, rounded up: 20 at three per row
// gives 7.
struct GridCase {
  int entries;
  int perRow;
  int rows;
  std::string lastName;
  std::vector<int> lastShown;
};

// Failure messages and test names show the shape, not the case's bytes.
void PrintTo(const GridCase& c, std::ostream* out) {
  *out << c.entries << " items, " << c.perRow << " per row";
}

class GridShapes : public GridListControllerTest, public testing::WithParamInterface<GridCase> {};

TEST_P(GridShapes, RowsAreCountedNamedAndFilledToTheEnd) {
  const GridCase& c = GetParam();
  auto& grid = MakeGrid(c.perRow, 284.0F, 600.0F);
  grid.Build(Numbered(c.entries));
  Frames(1);
  EXPECT_EQ(grid.GetNumberOfCells(*list), c.rows);
  EXPECT_FLOAT_EQ(list->ContentHeight(), 284.0F * static_cast<float>(c.rows));
  // Scrolling to the end refills a recycled row for the last one.
  auto before = list->VisibleCells();
  // Far past the content, whose greatest height here is 11 * 284 = 3124, so the list stops at its
  // end with the last row in view.
  list->SetScrollPosition(1e6F);
  auto* last = list->VisibleCells().back();
  EXPECT_EQ(last->DataIndex(), c.rows - 1);
  EXPECT_NE(std::find(before.begin(), before.end(), last), before.end()) << "the last row reuses a view";
  // The name covers the full width of the row even where entries run out: 21 entries at two per
  // row end in "Cell 20 to 21", although there is no entry 21.
  EXPECT_EQ(last->Object().Name(), c.lastName);
  EXPECT_EQ(Shown(*last), c.lastShown);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GridShapes,
                         testing::Values(GridCase{21, 2, 11, "Cell 20 to 21", {20, -1}},
                                         GridCase{20, 3, 7, "Cell 18 to 20", {18, 19, -1}},
                                         GridCase{18, 3, 6, "Cell 15 to 17", {15, 16, 17}}),
                         [](const testing::TestParamInfo<GridCase>& shape) {
                           // Test names may hold no spaces and must be unique within the suite, so
                           // two shapes with the same entry count and width would clash.
                           return "Items" + std::to_string(shape.param.entries) + "PerRow" +
                                  std::to_string(shape.param.perRow);
                         });

TEST_F(GridListControllerTest, ARowOfAnotherClassCountsAsNone) {
  auto& grid = MakeGrid(2, 450.0F, 2000.0F);
  grid.rowTemplate = [](platform::SceneObject& root) { root.AddComponent<platform::RecyclingListCell>(); };
  grid.Build(Numbered(4));
  Frames(1);
  // The row count comes from the entries alone, so it stays at 2 although no row can be filled.
  // The rejected cells are not left behind under the list either.
  EXPECT_EQ(grid.GetNumberOfCells(*list), 2);
  EXPECT_TRUE(list->VisibleCells().empty());
  EXPECT_TRUE(list->Object().Children().empty());
}

TEST_F(GridListControllerTest, ItemsPerRowMustBePositive) {
  auto& object = Rt().GetScene().CreateObject("Grid");
  // The width is checked on construction, before any list or entries are involved, and the
  // exception passes out through AddComponent.
  EXPECT_THROW(object.AddComponent<ShownGrid>(0, 284.0F), std::invalid_argument);
}

}  // namespace
