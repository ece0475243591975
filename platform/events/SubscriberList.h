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
    if (depth_ > 0) {
      pending_.push_back(Entry{id, std::move(handler), true});
      hasPending_ = true;
    } else {
      entries_.push_back(Entry{id, std::move(handler), true});
    }
  }

  bool Remove(std::uint64_t id) {
    if (MarkDead(entries_, id) || MarkDead(pending_, id)) {
      hasDead_ = true;
      SettleIfIdle();
      return true;
    }
    return false;
  }

  void Deliver(const Message& message) {
    ++depth_;
    const std::size_t pendingCount = hasPending_ ? pending_.size() : 0;
    try {
      // entries_ cannot move while depth_ > 0, so its range is fixed for this delivery.
      for (Entry *e = entries_.data(), *end = e + entries_.size(); e != end; ++e)
        if (e->live) e->handler(message);
      if (pendingCount != 0) DeliverToPending(message, pendingCount);
    } catch (...) {
      --depth_;
      SettleIfIdle();
      throw;
    }
    --depth_;
    SettleIfIdle();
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

  // Subscribers added during an outer delivery: this message is their next one.
  [[gnu::noinline]] void DeliverToPending(const Message& message, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      Entry& e = pending_[i];
      if (e.live) e.handler(message);
    }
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

  void SettleIfIdle() {
    if (depth_ == 0 && (hasPending_ || hasDead_)) Settle();
  }

  [[gnu::noinline]] void Settle() {
    if (hasPending_) {
      hasPending_ = false;
      for (auto& e : pending_) entries_.push_back(std::move(e));
      pending_.clear();
    }
    if (hasDead_) {
      hasDead_ = false;
      std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    }
  }

  std::vector<Entry> entries_;
  std::deque<Entry> pending_;
  int depth_ = 0;
  bool hasDead_ = false;
  bool hasPending_ = false;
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
    const std::size_t slot = MessageTypeSlot<Message>();
    if (slot >= channels_.size()) channels_.resize(slot + 1);
    auto& holder = channels_[slot];
    if (!holder) holder = std::make_unique<Holder<Message>>();
    return static_cast<Holder<Message>*>(holder.get())->list;
  }
  // The channel if anyone ever subscribed, else null.
  template <class Message>
  SubscriberList<Message>* FindChannel() {
    const std::size_t slot = MessageTypeSlot<Message>();
    if (slot >= channels_.size() || !channels_[slot]) return nullptr;
    return &static_cast<Holder<Message>*>(channels_[slot].get())->list;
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
  std::vector<std::unique_ptr<HolderBase>> channels_;
  std::uint64_t lastId_ = 0;
};

}  // namespace platform
