// The message hub: subscribe by message class, publish synchronously, or publish asynchronously on
// the worker queue. Subscriptions last until released; dropping a token releases nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/events/SubscriberList.h"
#include "platform/core/Threads.h"

namespace platform {

class HubMessage {
 public:
  explicit HubMessage(const void* sender = nullptr) : sender_(sender) {}
  virtual ~HubMessage() = default;
  HubMessage(const HubMessage&) = default;
  HubMessage& operator=(const HubMessage&) = default;
  const void* Sender() const { return sender_; }

 private:
  const void* sender_;
};

template <class T>
class GenericHubMessage : public HubMessage {
 public:
  GenericHubMessage(const void* sender, T content) : HubMessage(sender), content_(std::move(content)) {}
  const T& Content() const { return content_; }

 private:
  T content_;
};

// Names one subscription. Copyable; Dispose (or the hub's Unsubscribe) releases it, once.
class HubSubscriptionToken {
 public:
  HubSubscriptionToken() = default;
  void Dispose();
  bool IsSet() const { return id_ != 0; }

 private:
  friend class MessageHub;
  using Remover = void (*)(ChannelTable&, std::uint64_t);
  HubSubscriptionToken(std::weak_ptr<ChannelTable> table, Remover remover, std::uint64_t id)
      : table_(std::move(table)), remover_(remover), id_(id) {}
  std::weak_ptr<ChannelTable> table_;
  Remover remover_ = nullptr;
  std::uint64_t id_ = 0;
};

// Delivery reaches the subscribers of exactly the published class, in subscription order (the
// order and re-entrancy rules of SubscriberList).
class MessageHub {
 public:
  MessageHub() = default;
  virtual ~MessageHub() = default;
  MessageHub(const MessageHub&) = delete;
  MessageHub& operator=(const MessageHub&) = delete;

  template <class M>
  HubSubscriptionToken Subscribe(std::function<void(const M&)> handler) {
    const std::uint64_t id = table_->Add<M>(std::move(handler));
    return HubSubscriptionToken(table_, &RemoveFrom<M>, id);
  }

  void Unsubscribe(HubSubscriptionToken& token) { token.Dispose(); }

  // Every subscriber has run before this returns.
  template <class M>
  void Publish(const M& message) {
    table_->Deliver(message);
  }

  // Returns at once; a copy of the message is delivered on the worker queue, off the main thread.
  template <class M>
  void PublishAsync(M message) {
    std::weak_ptr<ChannelTable> table = table_;
    Workers::Post([table, message = std::move(message)] {
      if (auto t = table.lock()) t->Deliver(message);
    });
  }

  template <class M>
  std::size_t SubscriberCount() {
    return table_->Count<M>();
  }

 private:
  template <class M>
  static void RemoveFrom(ChannelTable& table, std::uint64_t id) {
    table.Remove<M>(id);
  }

  std::shared_ptr<ChannelTable> table_ = std::make_shared<ChannelTable>();
};

}  // namespace platform
