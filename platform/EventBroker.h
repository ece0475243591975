// The global message broker: synchronous publish to the subscribers of exactly that type, on the
// publisher's thread. A subscription lives until its disposable is disposed.
#pragma once

#include <functional>
#include <memory>

#include "platform/Disposable.h"
#include "platform/SubscriberList.h"

namespace platform {

class EventBroker {
 public:
  // The runtime's broker.
  static EventBroker& Default();

  template <class T>
  void Publish(const T& message) {
    if (auto* channel = table_->FindChannel<T>()) channel->Deliver(message);
  }

  template <class T>
  Disposable Subscribe(std::function<void(const T&)> handler) {
    const std::uint64_t id = table_->NextId();
    table_->Channel<T>().Add(id, std::move(handler));
    std::weak_ptr<ChannelTable> table = table_;
    return Disposable::Create([table, id] {
      if (auto t = table.lock())
        if (auto* channel = t->FindChannel<T>()) channel->Remove(id);
    });
  }

  template <class T>
  std::size_t SubscriberCount() {
    auto* channel = table_->FindChannel<T>();
    return channel == nullptr ? 0 : channel->Count();
  }

 private:
  std::shared_ptr<ChannelTable> table_ = std::make_shared<ChannelTable>();
};

}  // namespace platform
