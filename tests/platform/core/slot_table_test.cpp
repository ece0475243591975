#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/SlotTable.h"

using platform::SlotTable;

namespace {

struct Entry {
  int value = 0;
  std::vector<int> list;
};

// A slot that serves a new entry does not answer to the id of the one before; ids that name no slot
// in use find nothing.
TEST(SlotTableTest, AnIdFindsOnlyTheEntryItWasClaimedFor) {
  SlotTable<Entry> table;
  const std::uint64_t first = table.Claim();
  table.At(first).list.reserve(16);
  table.Release(first);
  EXPECT_EQ(table.Find(first), nullptr);
  const std::uint64_t second = table.Claim();  // the same slot again
  EXPECT_NE(second, first);
  EXPECT_EQ(table.Find(first), nullptr);
  ASSERT_EQ(table.Find(second), &table.At(second));
  EXPECT_GE(table.At(second).list.capacity(), 16U);  // the entry's room is kept for the next run
  EXPECT_EQ(table.IdAt(0), second);

  table.Release(second);
  EXPECT_EQ(table.IdAt(0), 0U);
  // Unset, the free slot under the generation of a free slot, the run just ended, a slot never made.
  const std::uint64_t freeSlot = second & 0xFFFFFFFFu;
  for (const std::uint64_t stranger : {std::uint64_t{0}, freeSlot, second, second + 1})
    EXPECT_EQ(table.Find(stranger), nullptr) << stranger;
}

// One counter for every table: an id of one table is never found in another, whatever their entry
// types.
TEST(SlotTableTest, AnIdOfOneTableFindsNothingInAnother) {
  SlotTable<Entry> a;
  SlotTable<int> b;
  std::vector<std::uint64_t> idsOfA, idsOfB;
  for (int i = 0; i < 4; ++i) {
    idsOfA.push_back(a.Claim());
    idsOfB.push_back(b.Claim());
  }
  for (const std::uint64_t id : idsOfA) EXPECT_EQ(b.Find(id), nullptr);
  for (const std::uint64_t id : idsOfB) EXPECT_EQ(a.Find(id), nullptr);
}

}  // namespace
