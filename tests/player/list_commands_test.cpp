/*
 * Drives a two-column recycling list through the player's text commands and compares the exact
 * error text and the clicks that reach the tiles. The grid's buttons write to one journal, so a
 * test sees which entry a tap really hit and not just that the command was accepted. Set-up
 * attaches the list to the grid and steps one frame before any command is run. The last tests
 * check the word splitting, number parsing and quoting helpers without a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "catalogue/SoundConfig.h"
#include "platform/core/Transform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Widgets.h"
#include "player/CommandWords.h"
#include "player/ControlCommands.h"
#include "selection/GridListController.h"
#include "selection/GridRowView.h"

using platform::SceneObject;
using Texts = std::vector<std::string>;

namespace {

// A tile whose button notes the entry it shows.
class NotingTile : public GridItemView<SoundConfig> {
 public:
  void SetData(std::shared_ptr<SoundConfig> entry) override { shown = std::move(entry); }
  std::shared_ptr<SoundConfig> shown;
};

class NotingRow : public GridRowView<SoundConfig> {};

class NotingGrid : public GridListController<SoundConfig, NotingRow> {
 public:
  // The journal is borrowed: every button's listener keeps the pointer, so it must outlive the
  // last tap.
  explicit NotingGrid(Texts* journal) : GridListController(2, 100.0F) {
    rowTemplate = [journal](SceneObject& root) {
      auto& row = root.AddComponent<NotingRow>();
      for (int k = 0; k < 2; ++k) {
        auto& item = root.GetScene().CreateObject("Tile" + std::to_string(k), &root);
        auto& tile = item.AddComponent<NotingTile>();
        // The order in rowViews decides which entry a tile gets: in the row of entries 8 and 9,
        // Tile0 shows 8.
        row.rowViews.push_back(&tile);
        auto& button = root.GetScene().CreateObject("open", &item).AddComponent<platform::Button>();
        // Reads the tile's entry at the moment of the click, so a row reused for other data
        // reports what it shows now. A tile without an entry would note -1.
        button.onPointerClick.AddListener([journal, &tile] {
          journal->push_back("entry " + std::to_string(tile.shown ? tile.shown->id : -1));
        });
      }
    };
    // Ids equal positions, so "entry 9" in the journal means index 9. An odd count leaves the
    // tenth row half filled, which the past-the-end cases rely on.
    ListCopy entries;
    for (int i = 0; i < 19; ++i) {
      entries.push_back(std::make_shared<SoundConfig>());
      entries.back()->id = i;
    }
    _data = entries;
  }
  const platform::Prefab& RowTemplate() const override { return rowTemplate; }
  platform::Prefab rowTemplate;
};

// A screen "Home" with a list "grid" of 19 entries in 10 rows of two tiles (the last tile empty), a
// window of 250 (three rows).
class ListCommandsTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    auto& home = Rt().GetScene().CreateObject("Home");
    auto& listObject = Rt().GetScene().CreateObject("grid", &home);
    list = &listObject.AddComponent<platform::RecyclingList>();
    list->SetViewportHeight(250.0F);
    // The scroller is set before the frame is stepped, as the tests tap tiles without stepping any
    // further frame.
    home.AddComponent<NotingGrid>(&journal).scroller = list;
    Frames(1);
  }
  // Returns the command's error, empty on success. The expectation is only that the line is taken
  // as a control command; a failing tap still passes it and reports through the text.
  std::string Run(const std::string& line) {
    std::string error;
    EXPECT_TRUE(player::RunControlCommand(line, error)) << line;
    return error;
  }

  platform::RecyclingList* list = nullptr;
  Texts journal;
};

// With rows 100 high and a window of 250, rows 0 to 2 show entries 0 to 5, the third row only in
// part, yet entry 5 can be tapped. Entry 9 sits in row 9 / 2 = 4 and needs the scroll, which
// leaves row 4 as the last visible one.
TEST_F(ListCommandsTest, ScrollBringsARowIntoViewSoItsTilesCanBeTapped) {
  EXPECT_EQ(Run("tap grid[2]/open"), "");
  EXPECT_EQ(Run("tap Home/grid[5]/open"), "");
  EXPECT_EQ(Run("tap grid[9]/open"), "tap grid[9]/open: entry 9 is not on screen (scroll its row into view)");
  EXPECT_EQ(Run("scroll grid 4"), "");
  EXPECT_EQ(list->VisibleCells().back()->DataIndex(), 4);
  EXPECT_EQ(Run("tap grid[9]/open"), "");
  EXPECT_EQ(Run(R"(tap "Cell 8 to 9"/Tile0/open)"), "") << "a quoted part holds blanks";
  EXPECT_EQ(journal, (Texts{"entry 2", "entry 5", "entry 9", "entry 8"}));
}

TEST_F(ListCommandsTest, BadListsRowsEntriesAndQuotesFail) {
  // Row 10 is one past the last row, 9. Entry 19 would fall on the empty tile of that row, so the
  // limit is the number of entries, not of tiles; entry 400 gives the same message, not the one
  // about scrolling.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"scroll grid 10", "scroll grid: it has no row 10 (it has 10)"},
      {"scroll nothing 1", "scroll nothing: no active list is named so"},
      {"scroll grid", "scroll needs a list and a row number from 0: scroll LIST ROW"},
      {"scroll grid -1", "scroll needs a list and a row number from 0: scroll LIST ROW"},
      {"tap nothing[1]/open", "tap nothing[1]/open: no active list is named nothing"},
      {"tap grid[x]/open", "tap grid[x]/open: an entry is a number from 0: LIST[N]"},
      {"tap grid[1]/close", "tap grid[1]/close: nothing is named so"},
      {"tap grid[1]", "tap grid[1]: it is no control"},
      {"tap grid[19]/open", "tap grid[19]/open: entry 19 is past the end of the list, which has 19 entries"},
      {"tap grid[400]/open",
       "tap grid[400]/open: entry 400 is past the end of the list, which has 19 entries"},
      {R"(tap "Cell 0 to 1/Tile0/open)", R"(tap: a quote is not closed: tap "Cell 0 to 1/Tile0/open)"},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(Run(line), expected) << line;
  // No failing command may click a button on its way to the error.
  EXPECT_TRUE(journal.empty());
}

TEST(NameWordsTest, QuotesGroupBlanksAndAreDropped) {
  // A closing quote does not end the word: what follows it without a blank is joined on, so a path
  // with blanks in one part stays a single word.
  EXPECT_EQ(player::NameWords(R"(tap "Cell 2 to 3"/Item/open)"),
            (std::vector<std::string>{"tap", "Cell 2 to 3/Item/open"}));
  EXPECT_EQ(player::NameWords("  toggle  Loop on "), (std::vector<std::string>{"toggle", "Loop", "on"}));
  // An empty pair of quotes still counts as a word, while an unclosed quote yields no words at
  // all.
  EXPECT_EQ(player::NameWords(R"(tap "")"), (std::vector<std::string>{"tap", ""}));
  EXPECT_FALSE(player::NameWords(R"(tap "open)"));
}

TEST(CommandWordsTest, WholeNumberTakesOnlyAWholeWordInRange) {
  EXPECT_EQ(player::WholeNumber<int>("17"), 17);
  EXPECT_EQ(player::WholeNumber<int>("-3"), -3);
  EXPECT_EQ(player::WholeNumber<double>("0.25"), 0.25);
  // The whole text must be the number, with no blanks or plus sign. 2147483648 is one past the
  // largest 32-bit int, and 1e3 is refused for an int.
  for (const char* bad : {"", "3x", "x3", " 3", "3 ", "+3", "2147483648", "1e3"})
    EXPECT_FALSE(player::WholeNumber<int>(bad)) << bad;
  EXPECT_FALSE(player::WholeNumber<double>("1.5s"));
}

TEST(CommandWordsTest, QuotedEscapesQuotesAndBackslashes) {
  EXPECT_EQ(player::Quoted(""), R"("")");
  EXPECT_EQ(player::Quoted(R"(Meme "2" \ x)"), R"("Meme \"2\" \\ x")");
}

}  // namespace
