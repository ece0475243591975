// Subscribers of one message type, in subscription order, safe to change from inside a delivery.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Rules: a delivery reaches the subscribers present when it starts, in subscription order; one added
// during a delivery gets the next message; one removed during a delivery gets nothing more, even
// from the delivery in progress. Deliveries may nest.
template <class Message>
class SubscriberList {
 public:
  using Handler = std::function<void(const Message&)>;

  void Add(std::uint64_t id, Handler handler) {
    // While a delivery runs, entries_ must not move: newcomers wait in a deque (stable addresses)
    // and join entries_ once the outermost delivery ends.
    if (Delivering()) {
      pending_.push_back(Entry{id, std::move(handler), true});
      state_ |= kHasPending;
    } else {
      entries_.push_back(Entry{id, std::move(handler), true});
    }
  }

  bool Remove(std::uint64_t id) {
    if (MarkDead(entries_, id) || MarkDead(pending_, id)) {
      state_ |= kHasDead;
      if (!Delivering()) Settle();
      return true;
    }
    return false;
  }

  void Deliver(const Message& message) {
    if (((state_ += kOneDelivery) & kHasPending) != 0) {
      DeliverWithPending(message);
      return;
    }
    try {
      DeliverToEntries(message);
    } catch (...) {
      EndDelivery();
      throw;
    }
    EndDelivery();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
      if (e.live) ++n;
    for (const auto& e : pending_)
      if (e.live) ++n;
    return n;
  }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
    bool live;
  };

  // The depth of nested deliveries and the two flags share one word, so that a delivery that
  // changes nothing costs an add before and a subtract and a test after: the fixed cost of a publish.
  static constexpr std::uint32_t kOneDelivery = 1;
  static constexpr std::uint32_t kHasDead = 1u << 30;
  static constexpr std::uint32_t kHasPending = 1u << 31;
  static constexpr std::uint32_t kDepthMask = kHasDead - 1;

  bool Delivering() const { return (state_ & kDepthMask) != 0; }
  // The outermost delivery settles what changed during it.
  void EndDelivery() {
    const std::uint32_t state = state_ -= kOneDelivery;
    if (state > kDepthMask && (state & kDepthMask) == 0) Settle();
  }

  void DeliverToEntries(const Message& message) {
    // entries_ cannot move while a delivery runs, so its range is fixed for this delivery.
    for (Entry *e = entries_.data(), *end = e + entries_.size(); e != end; ++e)
      if (e->live) e->handler(message);
  }

  // A delivery nested in one that added subscribers: those are reached after the others, and this
  // message is their next one. (Delivering() already counts this delivery.)
  [[gnu::noinline]] void DeliverWithPending(const Message& message) {
    const std::size_t count = pending_.size();
    try {
      DeliverToEntries(message);
      for (std::size_t i = 0; i < count; ++i) {
        Entry& e = pending_[i];
        if (e.live) e.handler(message);
      }
    } catch (...) {
      EndDelivery();
      throw;
    }
    EndDelivery();
  }

  template <class Container>
  static bool MarkDead(Container& entries, std::uint64_t id) {
    for (auto& e : entries)
      if (e.live && e.id == id) {
        e.live = false;
        return true;
      }
    return false;
  }

  [[gnu::noinline]] void Settle() {
    if ((state_ & kHasPending) != 0) {
      state_ &= ~kHasPending;
      for (auto& e : pending_) entries_.push_back(std::move(e));
      pending_.clear();
    }
    if ((state_ & kHasDead) != 0) {
      state_ &= ~kHasDead;
      std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    }
  }

  std::vector<Entry> entries_;
  std::deque<Entry> pending_;
  std::uint32_t state_ = 0;  // kHasPending | kHasDead | depth
};

// A small dense number per message type, for indexing channel tables without hashing. Numbers are
// handed out at static initialisation; nothing publishes before main.
std::size_t NextMessageTypeSlot();
template <class Message>
struct MessageTypeSlotOf {
  static const std::size_t value;
};
template <class Message>
const std::size_t MessageTypeSlotOf<Message>::value = NextMessageTypeSlot();
template <class Message>
std::size_t MessageTypeSlot() {
  return MessageTypeSlotOf<Message>::value;
}

// One SubscriberList per message type.
class ChannelTable {
 public:
  template <class Message>
  SubscriberList<Message>& Channel() {
    HolderBase*& holder = Slot(MessageTypeSlot<Message>());
    if (holder == nullptr) {
      owned_.push_back(std::make_unique<Holder<Message>>());
      holder = owned_.back().get();
    }
    return static_cast<Holder<Message>*>(holder)->list;
  }
  // The channel if anyone ever subscribed, else null.
  template <class Message>
  SubscriberList<Message>* FindChannel() {
    const std::size_t slot = MessageTypeSlot<Message>();
    HolderBase* holder = slot < kPlacedSlots ? placed_[slot] : FindUnplaced(slot);
    return holder == nullptr ? nullptr : &static_cast<Holder<Message>*>(holder)->list;
  }
  std::uint64_t NextId() { return ++lastId_; }

  // Adds a subscriber of Message and returns its id.
  template <class Message>
  std::uint64_t Add(std::function<void(const Message&)> handler) {
    const std::uint64_t id = NextId();
    Channel<Message>().Add(id, std::move(handler));
    return id;
  }
  template <class Message>
  void Remove(std::uint64_t id) {
    if (auto* channel = FindChannel<Message>()) channel->Remove(id);
  }
  template <class Message>
  void Deliver(const Message& message) {
    if (auto* channel = FindChannel<Message>()) channel->Deliver(message);
  }
  template <class Message>
  std::size_t Count() {
    auto* channel = FindChannel<Message>();
    return channel == nullptr ? 0 : channel->Count();
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class Message>
  struct Holder : HolderBase {
    SubscriberList<Message> list;
  };

  // The channels of the first message types sit in place, so a publish finds its channel with a
  // compare and a load, without reading a vector's bounds; any further ones are in unplaced_.
  static constexpr std::size_t kPlacedSlots = 32;

  HolderBase*& Slot(std::size_t slot) {
    if (slot < kPlacedSlots) return placed_[slot];
    const std::size_t at = slot - kPlacedSlots;
    if (at >= unplaced_.size()) unplaced_.resize(at + 1, nullptr);
    return unplaced_[at];
  }
  [[gnu::noinline]] HolderBase* FindUnplaced(std::size_t slot) const {
    const std::size_t at = slot - kPlacedSlots;
    return at < unplaced_.size() ? unplaced_[at] : nullptr;
  }

  HolderBase* placed_[kPlacedSlots] = {};
  std::vector<HolderBase*> unplaced_;
  std::vector<std::unique_ptr<HolderBase>> owned_;
  std::uint64_t lastId_ = 0;
};

}  // namespace platform
