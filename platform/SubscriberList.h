// Subscribers of one message type, in subscription order, safe to change from inside a delivery.
#pragma once

#include <cstdint>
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
    entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), true}));
  }

  bool Remove(std::uint64_t id) {
    for (auto& e : entries_)
      if (e->live && e->id == id) {
        e->live = false;
        hasDead_ = true;
        CompactIfIdle();
        return true;
      }
    return false;
  }

  void Deliver(const Message& message) {
    ++depth_;
    // Entries live behind stable pointers, so a handler may add subscribers while it runs.
    const std::size_t count = entries_.size();
    try {
      for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.live) e.handler(message);
      }
    } catch (...) {
      --depth_;
      CompactIfIdle();
      throw;
    }
    --depth_;
    CompactIfIdle();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
      if (e->live) ++n;
    return n;
  }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
    bool live;
  };
  void CompactIfIdle() {
    if (depth_ != 0 || !hasDead_) return;
    hasDead_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->live; });
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  int depth_ = 0;
  bool hasDead_ = false;
};

// A small dense number per message type, for indexing channel tables without hashing.
std::size_t NextMessageTypeSlot();
template <class Message>
std::size_t MessageTypeSlot() {
  static const std::size_t slot = NextMessageTypeSlot();
  return slot;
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
