/*
 * Checks two ways of passing messages, MessageHub and EventBroker, together with the queues for
 * the main thread and the workers. Both find subscribers by message type and call them in the
 * order they subscribed. Dropping the token or handle does not end a subscription; disposing it
 * does. The hub can also deliver on a worker, and posted actions run when Frames advances the
 * runtime, so those tests look at the result after a frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "PlatformFixture.h"
#include "platform/events/EventBroker.h"
#include "platform/events/MessageHub.h"
#include "platform/core/Threads.h"

using platform::Disposable;
using platform::DisposableGroup;
using platform::EventBroker;
using platform::HubMessage;
using platform::HubSubscriptionToken;
using platform::MessageHub;

namespace {

struct Ping : HubMessage {
  int value = 0;
  explicit Ping(int v) : value(v) {}
};
struct Pong : HubMessage {};
struct BrokerNote {
  int value;
};

class MessagingTest : public testing_support::PlatformFixture {};

TEST_F(MessagingTest, HubDeliversToExactClassInSubscriptionOrder) {
  MessageHub hub;
  std::vector<std::string> seen;
  hub.Subscribe<Ping>([&](const Ping& p) { seen.push_back("a" + std::to_string(p.value)); });
  hub.Subscribe<Pong>([&](const Pong&) { seen.push_back("pong"); });
  hub.Subscribe<Ping>([&](const Ping& p) { seen.push_back("b" + std::to_string(p.value)); });
  hub.Publish(Ping(1));
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1"}));
}

// Each N gives a distinct type, and so its own subscribers in the hub.
template <int N>
struct Numbered : HubMessage {};

// More message types than the channel table keeps in place: the later ones are found all the same.
TEST_F(MessagingTest, HubDeliversToEachOfManyMessageTypes) {
  MessageHub hub;
  std::vector<int> seen;
  // The comma folds run from left to right: 40 subscriptions first, then two rounds of publishing,
  // which gives 0 to 39 twice. The second round checks that the first has disturbed no lookup.
  [&]<int... N>(std::integer_sequence<int, N...>) {
    (hub.Subscribe<Numbered<N>>([&seen](const Numbered<N>&) { seen.push_back(N); }), ...);
    (hub.Publish(Numbered<N>{}), ...);
    (hub.Publish(Numbered<N>{}), ...);
  }(std::make_integer_sequence<int, 40>{});
  std::vector<int> expected;
  for (int round = 0; round < 2; ++round)
    for (int n = 0; n < 40; ++n) expected.push_back(n);
  EXPECT_EQ(seen, expected);
}

TEST_F(MessagingTest, HubChangesInsideAHandler) {
  MessageHub hub;
  std::vector<std::string> seen;
  HubSubscriptionToken second;
  HubSubscriptionToken self;
  // Publishing 1 runs this handler alone. By the nested publish of 2 it and `second` are gone, so
  // just the added handler gets it. The added one misses message 1, as it joined during that
  // delivery, and receives 3.
  self = hub.Subscribe<Ping>([&](const Ping& p) {
    seen.push_back("first" + std::to_string(p.value));
    if (p.value == 1) {
      second.Dispose();  // later subscriber removed: it misses this delivery
      hub.Subscribe<Ping>([&](const Ping& q) { seen.push_back("added" + std::to_string(q.value)); });
      self.Dispose();        // releasing oneself mid-delivery is safe
      hub.Publish(Ping(2));  // nested delivery
    }
  });
  second = hub.Subscribe<Ping>([&](const Ping& p) { seen.push_back("second" + std::to_string(p.value)); });
  hub.Publish(Ping(1));
  hub.Publish(Ping(3));
  EXPECT_EQ(seen, (std::vector<std::string>{"first1", "added2", "added3"}));
}

// The exception leaves Publish and reaches the caller. Publishing 2 then finds the thrower and the
// added handler, hence a count of 2, with `doomed` gone.
TEST_F(MessagingTest, AHandlerThatThrowsEndsThatDeliveryAndTheChangesItMadeStand) {
  MessageHub hub;
  std::vector<std::string> seen;
  HubSubscriptionToken doomed;
  hub.Subscribe<Ping>([&](const Ping& p) {
    seen.push_back("thrower" + std::to_string(p.value));
    if (p.value != 1) return;
    doomed.Dispose();
    hub.Subscribe<Ping>([&](const Ping& q) { seen.push_back("added" + std::to_string(q.value)); });
    throw std::runtime_error("handler failed");
  });
  doomed = hub.Subscribe<Ping>([&](const Ping& p) { seen.push_back("doomed" + std::to_string(p.value)); });
  EXPECT_THROW(hub.Publish(Ping(1)), std::runtime_error);
  hub.Publish(Ping(2));
  EXPECT_EQ(seen, (std::vector<std::string>{"thrower1", "thrower2", "added2"}));
  EXPECT_EQ(hub.SubscriberCount<Ping>(), 2u);
}

// The first publish adds 1 + 10 and the second 1, which makes 12: the handler whose token was
// dropped stays, and disposing the copy ends the subscription that `token` shares. The two further
// releases do nothing.
TEST_F(MessagingTest, DroppedTokenStillDeliversAndDisposeIsIdempotent) {
  MessageHub hub;
  int count = 0;
  {
    hub.Subscribe<Ping>([&](const Ping&) { ++count; });
  }
  HubSubscriptionToken token = hub.Subscribe<Ping>([&](const Ping&) { count += 10; });
  HubSubscriptionToken copy = token;
  hub.Publish(Ping(0));
  copy.Dispose();
  token.Dispose();
  hub.Unsubscribe(token);
  hub.Publish(Ping(0));
  EXPECT_EQ(count, 12);
  EXPECT_EQ(hub.SubscriberCount<Ping>(), 1u);
}

// One frame is enough for both entries: the worker's handler runs before the main-thread queue is
// drained, so what it posts still runs in that frame.
TEST_F(MessagingTest, AsyncPublishRunsOnTheWorkerPhaseOffTheMainThread) {
  MessageHub hub;
  std::vector<std::string> seen;
  hub.Subscribe<Ping>([&](const Ping& p) {
    seen.push_back((platform::IsMainThread() ? "main " : "worker ") + std::to_string(p.value));
    platform::MainThread::Post(
        [&] { seen.push_back(platform::IsMainThread() ? "posted on main" : "posted off"); });
  });
  Ping message(7);
  hub.PublishAsync(message);
  message.value = 8;  // the hub took a copy
  EXPECT_TRUE(seen.empty()) << "returns at once";
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"worker 7", "posted on main"}));
}

TEST_F(MessagingTest, MainThreadPostsMadeWhileDrainingWaitForTheNextFrame) {
  std::vector<std::int64_t> frames;
  platform::MainThread::Post([&] {
    frames.push_back(Rt().Frame());
    // Posted while frame 1 drains the queue, so it runs in frame 2; otherwise an action that posts
    // itself again could keep the drain going endlessly.
    platform::MainThread::Post([&] { frames.push_back(Rt().Frame()); });
  });
  Frames(3);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(MessagingTest, AFailingPostedActionIsLoggedAndTheOthersRunOnce) {
  struct Case {
    const char* queue;
    void (*post)(std::function<void()>);
    const char* error;
  } cases[] = {
      {"main thread", &platform::MainThread::Post, "error a main-thread action failed: broken"},
      {"worker", &platform::Workers::Post, "error a worker task failed: broken"},
  };
  for (const auto& c : cases) {
    log.Clear();
    std::vector<int> ran;
    c.post([&] { ran.push_back(1); });
    c.post([&] {
      ran.push_back(2);
      throw std::runtime_error("broken");
    });
    c.post([&] { ran.push_back(3); });
    // The second frame shows that nothing is run again after the failure. `ran` is captured by
    // reference, so the actions have to be done before it goes out of scope.
    Frames(2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})) << c.queue;
    EXPECT_EQ(log.Tagged(), std::vector<std::string>{c.error}) << c.queue;
  }
}

TEST_F(MessagingTest, BrokerSubscriptionsLiveUntilDisposed) {
  auto& broker = EventBroker::Default();
  std::vector<int> seen;
  Disposable kept = broker.Subscribe<BrokerNote>([&](const BrokerNote& n) { seen.push_back(n.value); });
  {
    broker.Subscribe<BrokerNote>([&](const BrokerNote& n) { seen.push_back(n.value * 100); });
  }
  broker.Publish(BrokerNote{1});
  // Disposing ends the first handler, while the one whose handle was discarded lives on: 2 arrives
  // just as 200.
  kept.Dispose();
  EXPECT_TRUE(kept.IsDisposed());
  broker.Publish(BrokerNote{2});
  EXPECT_EQ(seen, (std::vector<int>{1, 100, 200}));
}

TEST_F(MessagingTest, GroupClearKeepsItUsableDisposeEndsLaterMembersAtOnce) {
  auto& broker = EventBroker::Default();
  int count = 0;
  DisposableGroup group;
  group.Add(broker.Subscribe<BrokerNote>([&](const BrokerNote&) { ++count; }));
  group.Clear();
  broker.Publish(BrokerNote{0});
  EXPECT_EQ(count, 0);
  group.Add(broker.Subscribe<BrokerNote>([&](const BrokerNote&) { ++count; }));
  broker.Publish(BrokerNote{0});
  EXPECT_EQ(count, 1);
  // From here on the group keeps nothing: a subscription added to it is ended at once. `late`
  // shares its state with what the group was given, so it reads as disposed.
  group.Dispose();
  Disposable late = broker.Subscribe<BrokerNote>([&](const BrokerNote&) { ++count; });
  group.Add(late);
  EXPECT_TRUE(late.IsDisposed());
  broker.Publish(BrokerNote{0});
  EXPECT_EQ(count, 1);
}

TEST_F(MessagingTest, BrokerIsFreshForEachRuntime) {
  int count = 0;
  EventBroker::Default().Subscribe<BrokerNote>([&](const BrokerNote&) { ++count; });
  // The old runtime goes before the new one is made; assigning directly would build the second
  // while the first still lives. Default() is called again afterwards to reach the new runtime's
  // broker.
  runtime.reset();
  runtime = std::make_unique<platform::Runtime>();
  EventBroker::Default().Publish(BrokerNote{0});
  EXPECT_EQ(count, 0);
}

}  // namespace
