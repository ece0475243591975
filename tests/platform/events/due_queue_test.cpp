#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/events/DueQueue.h"

namespace {

using Texts = std::vector<std::string>;

class DueQueueTest : public testing_support::PlatformFixture {
 protected:
  // Delivers what is due by `frame`, noting "fF item".
  void Pass(std::int64_t frame) {
    queue.DeliverDue(
        frame, [&](const std::string& item) { seen.push_back("f" + std::to_string(frame) + " " + item); });
  }
  platform::DueQueue<std::string> queue{"a test delivery"};
  Texts seen;
};

TEST_F(DueQueueTest, DeliversByDueFrameThenInSchedulingOrderAndOnlyWhatIsDue) {
  queue.Schedule(3, "c");
  queue.Schedule(1, "a");
  queue.Schedule(2, "b1");
  queue.Schedule(2, "b2");
  queue.Schedule(9, "late");
  Pass(0);
  EXPECT_TRUE(seen.empty());
  Pass(2);
  Pass(4);  // a missed frame's item comes in the next pass, before those due after it
  EXPECT_EQ(seen, (Texts{"f2 a", "f2 b1", "f2 b2", "f4 c"}));
  EXPECT_EQ(queue.Size(), 1u);
}

TEST_F(DueQueueTest, WhatAPassSchedulesWaitsForTheNextAndADroppedItemNeverComes) {
  queue.Schedule(1, "first");
  queue.Schedule(1, "dropped");
  queue.Schedule(2, "kept");
  queue.DropIf([](const std::string& item) { return item == "dropped"; });
  queue.DeliverDue(1, [&](const std::string& item) {
    seen.push_back(item);
    queue.Schedule(1, "from the pass");  // due already, yet not in this pass
    Pass(1);                             // a pass inside a pass delivers nothing
  });
  EXPECT_EQ(seen, Texts{"first"});
  Pass(2);
  EXPECT_EQ(seen, (Texts{"first", "f2 from the pass", "f2 kept"}));
}

}  // namespace
