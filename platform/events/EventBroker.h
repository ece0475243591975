// The global message broker: synchronous publish to the subscribers of exactly that type, on the
// publisher's thread. A subscription lives until its disposable is disposed.
#pragma once

#include <functional>
#include <memory>

#include "platform/events/Disposable.h"
#include "platform/events/SubscriberList.h"

namespace platform {

class EventBroker {
 public:
  // The runtime's broker.
  static EventBroker& Default();

  template <class T>
  void Publish(const T& message) {
    table_->Deliver(message);
  }

  template <class T>
  Disposable Subscribe(std::function<void(const T&)> handler) {
    const std::uint64_t id = table_->Add<T>(std::move(handler));
    std::weak_ptr<ChannelTable> table = table_;
    return Disposable::Create([table, id] {
      if (auto t = table.lock()) t->Remove<T>(id);
    });
  }

  template <class T>
  std::size_t SubscriberCount() {
    return table_->Count<T>();
  }

 private:
  std::shared_ptr<ChannelTable> table_ = std::make_shared<ChannelTable>();
};

}  // namespace platform
