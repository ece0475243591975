/*
 * Runs the ListExt helpers on small vectors and compares what is left. RemoveBySwap picks its
 * element by position, value or predicate, moves the last element into the gap and shortens the
 * list by one, so order is not kept. It throws when nothing matches, while GetLastItem and
 * RemoveLast accept empty and null lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ListExt.h"

namespace {

using List = std::vector<std::string>;

TEST(ListExtTest, RemoveBySwapPutsTheLastElementInTheGap) {
  struct Case {
    int index;
    List expected;
  } cases[] = {{1, {"A", "D", "C"}}, {3, {"A", "B", "C"}}, {0, {"D", "B", "C"}}};
  for (const auto& c : cases) {
    List list{"A", "B", "C", "D"};
    ListExt::RemoveBySwap(list, c.index);
    EXPECT_EQ(list, c.expected) << c.index;
  }
  List list{"A", "B", "C", "D"};
  ListExt::RemoveBySwap(list, std::string("B"));
  EXPECT_EQ(list, (List{"A", "D", "C"}));
  // "A" is at position 0 of {A, D, C}, so "C" moves there and {C, D} is left.
  ListExt::RemoveBySwap(list, [](const std::string& s) { return s == "A"; });
  EXPECT_EQ(list, (List{"C", "D"}));
  // For a list of ints the argument 0 could be a position or a value; 5 goes from position 0 and 7
  // replaces it.
  std::vector<int> numbers{5, 6, 7};
  ListExt::RemoveBySwap(numbers, 0);
  EXPECT_EQ(numbers, (std::vector<int>{7, 6})) << "an int is a position in a list of ints";
}

TEST(ListExtTest, APositionOutsideTheListThrowsAndChangesNothing) {
  List list{"A", "B"};
  EXPECT_THROW(ListExt::RemoveBySwap(list, 2), std::out_of_range);
  EXPECT_THROW(ListExt::RemoveBySwap(list, -1), std::out_of_range);
  EXPECT_THROW(ListExt::RemoveBySwap(list, std::string("Z")), std::out_of_range);
  EXPECT_THROW(ListExt::RemoveBySwap(list, [](const std::string&) { return false; }), std::out_of_range);
  List empty;
  EXPECT_THROW(ListExt::RemoveBySwap(empty, 0), std::out_of_range);
  EXPECT_EQ(list, (List{"A", "B"}));
}

TEST(ListExtTest, LastItemAndRemoveLastAcceptMissingAndEmptyLists) {
  std::vector<const char*> pointers{"A", "B"};
  std::vector<const char*> none;
  EXPECT_STREQ(ListExt::GetLastItem(&pointers), "B");
  EXPECT_EQ(ListExt::GetLastItem(&none), nullptr);
  // A bare nullptr gives no element type to deduce, so the template argument is spelled out.
  EXPECT_EQ(ListExt::GetLastItem<const char*>(nullptr), nullptr);
  ListExt::RemoveLast(&none);
  ListExt::RemoveLast<const char*>(nullptr);
  EXPECT_TRUE(none.empty());
  ListExt::RemoveLast(&pointers);
  EXPECT_EQ(pointers.size(), 1u);
}

}  // namespace
