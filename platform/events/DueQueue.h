// Work due at a frame: items scheduled for a frame number and delivered, in order, by the pass of the
// frame they are due in. Every facility that holds deliveries for later frames keeps them here.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/LoggedFailure.h"

namespace platform {

// Rules:
// - A pass delivers the items due by its frame: by due frame, and those due in the same frame in the
//   order they were scheduled.
// - It delivers what was due when it started: an item scheduled during a pass, even for a frame it
//   has reached, waits for the next pass; a pass started inside a pass delivers nothing.
// - An item whose delivery throws is logged as RunLoggingFailure says, under the queue's failure
//   name; the pass goes on with the next item.
// - Waiting items cost a pass nothing: it touches only what is due. Once the queue's storage has
//   grown to its size, scheduling and passes allocate nothing beyond what the items themselves do.
template <class Item>
class DueQueue {
 public:
  // `failure` names one delivery in the log ("a frame timer"); it must outlive the queue.
  explicit DueQueue(std::string_view failure) : failure_(failure) {}

  void Schedule(std::int64_t dueFrame, Item item) {
    heap_.push_back(Entry{dueFrame, nextOrder_++, std::move(item)});
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }

  // Calls deliver(Item&) for each item due by `frame`.
  template <class Deliver>
  void DeliverDue(std::int64_t frame, Deliver&& deliver) {
    if (delivering_ || heap_.empty() || heap_.front().dueFrame > frame) return;
    while (!heap_.empty() && heap_.front().dueFrame <= frame) {
      std::pop_heap(heap_.begin(), heap_.end(), Later);
      due_.push_back(std::move(heap_.back()));
      heap_.pop_back();
    }
    delivering_ = true;
    const PassEnd end{*this};
    for (Entry& entry : due_) RunLoggingFailure(failure_, [&] { deliver(entry.item); });
  }

  // Items waiting for a pass; those of a running pass are not counted.
  std::size_t Size() const { return heap_.size(); }
  bool Delivering() const { return delivering_; }
  template <class Predicate>
  std::size_t CountIf(Predicate&& predicate) const {
    return static_cast<std::size_t>(
        std::count_if(heap_.begin(), heap_.end(), [&](const Entry& e) { return predicate(e.item); }));
  }
  // Drops the waiting items that match; the rest keep their order. A running pass keeps its own.
  template <class Predicate>
  void DropIf(Predicate&& predicate) {
    if (std::erase_if(heap_, [&](const Entry& e) { return predicate(e.item); }) != 0)
      std::make_heap(heap_.begin(), heap_.end(), Later);
  }
  void Reserve(std::size_t count) {
    heap_.reserve(count);
    due_.reserve(count);
  }

 private:
  struct Entry {
    std::int64_t dueFrame;
    std::uint64_t order;  // of scheduling: breaks ties of a frame
    Item item;
  };
  // The heap keeps the earliest entry at its front.
  static bool Later(const Entry& a, const Entry& b) {
    return a.dueFrame > b.dueFrame || (a.dueFrame == b.dueFrame && a.order > b.order);
  }

  // Ends a pass however it ends, so the queue stays usable.
  struct PassEnd {
    DueQueue& queue;
    ~PassEnd() {
      queue.due_.clear();
      queue.delivering_ = false;
    }
  };

  std::string_view failure_;
  std::vector<Entry> heap_;
  std::vector<Entry> due_;  // the running pass's entries; kept to reuse its storage
  std::uint64_t nextOrder_ = 0;
  bool delivering_ = false;
};

}  // namespace platform
