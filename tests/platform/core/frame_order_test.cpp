/*
 * Checks that facilities run inside a frame in the order of the slot table kFrameOrder, whatever
 * order they were first used in. Both tests rebuild the runtime through FreshRuntime, which makes
 * the facilities in a chosen order, and then step frames. One test compares the names of the slots
 * that ran with the whole table. The other lets four facilities leave traces in a shared journal
 * and expects the same journal for three orders of making.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/core/EndOfFrame.h"
#include "platform/core/FrameOrder.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Tasks.h"
#include "platform/core/Threads.h"
#include "platform/core/Tween.h"
#include "platform/data/Assets.h"
#include "platform/data/SaveStore.h"
#include "platform/device/Android.h"
#include "platform/device/Audio.h"
#include "platform/device/MobileAds.h"
#include "platform/device/PageView.h"
#include "platform/events/FrameTimer.h"
#include "platform/events/Reactive.h"
#include "platform/ui/Ui.h"

namespace {

class FrameOrderTest : public testing_support::PlatformFixture {
 protected:
  // A new runtime whose facilities are made in the given order.
  void FreshRuntime(const std::vector<std::function<void()>>& makeInOrder) {
    // The old runtime has to be gone before the next one is constructed. Assigning the new pointer
    // directly would build the new runtime first and destroy the old one after it, so two would be
    // alive at once.
    runtime.reset();
    runtime = std::make_unique<platform::Runtime>();
    for (const auto& make : makeInOrder) make();
  }
};

// Notes every named callback it receives.
class CallbackNote : public platform::Component {
 public:
  explicit CallbackNote(std::vector<std::string>* journal) : journal_(journal) {}
  // The optional text is ignored, so the journal tells only which callback came and when.
  bool OnNamedCallback(std::string_view method, const std::optional<std::string>&) override {
    journal_->push_back("callback " + std::string(method));
    return true;
  }

 private:
  std::vector<std::string>* journal_;
};

// Every facility of the platform, made in the reverse of the order they run in.
TEST_F(FrameOrderTest, AFrameRunsEverySlotInTheOrderOfTheTable) {
  FreshRuntime({
      [] { (void)platform::EndOfFrame::PendingCount(); },
      [] { (void)platform::Tweens::Get(); },
      [] { (void)platform::UiSystem::Get(); },
      [] { (void)platform::SequenceScheduler::Global(); },
      [] { (void)platform::TaskRunner::Current(); },
      [] { (void)platform::RoutineRunner::Current(); },
      [] { (void)platform::FrameTimer::PendingCount(); },
      [] { (void)platform::AssetStore::Current(); },
      [] { platform::MainThread::Post([] {}); },
      [] { (void)platform::WebPages::Get(); },
      [] { (void)platform::NativeAdNetwork::Current(); },
      [this] { (void)Rt().Facility<platform::AndroidSide>(); },
      [] { (void)platform::SaveStore::Current(); },
      [] { (void)platform::AudioSystem::Get(); },
  });
  std::vector<std::string> ran;
  // The watcher is set on the runtime that FreshRuntime has just made; one set earlier would have
  // gone with the old runtime.
  Rt().WatchSlots([&ran](platform::FrameSlot slot) { ran.emplace_back(platform::InfoOf(slot).name); });
  Frames(1);
  std::vector<std::string> table;
  table.reserve(platform::kFrameSlotCount);
  for (const auto& entry : platform::kFrameOrder) table.emplace_back(entry.name);
  // Comparing whole lists also catches a slot that is missing or runs twice, not just one out of
  // place.
  EXPECT_EQ(ran, table);
}

// Which of two facilities was used first must not decide which of them runs first in a frame.
TEST_F(FrameOrderTest, FirstUseDoesNotDecideTheOrderInsideAPhase) {
  const auto makeTimers = [] { (void)platform::FrameTimer::PendingCount(); };
  const auto makeAssets = [] { (void)platform::AssetStore::Current(); };
  const auto makePosts = [] { platform::MainThread::Post([] {}); };
  const auto makeAndroid = [this] { (void)Rt().Facility<platform::AndroidSide>(); };
  struct Case {
    const char* name;
    std::vector<std::function<void()>> makeInOrder;
  } cases[] = {
      {"assets, then timers and posts, then the Android side",
       {makeAssets, makeTimers, makePosts, makeAndroid}},
      {"timers and posts, then the Android side, then assets",
       {makeTimers, makePosts, makeAndroid, makeAssets}},
      {"the Android side, then assets and timers, then posts",
       {makeAndroid, makeAssets, makeTimers, makePosts}},
  };
  for (const auto& c : cases) {
    FreshRuntime(c.makeInOrder);
    std::vector<std::string> journal;
    Rt().GetScene().CreateObject("Sdk").AddComponent<CallbackNote>(&journal);
    // The sprite is put in the store before the load asks for it by the same name.
    platform::AssetStore::Put("Probe", std::make_shared<platform::Sprite>("Probe"));
    const auto load = platform::AssetStore::LoadAsync<platform::Sprite>("Probe");
    // The load and the timer fall due in the same frame. The timer looks at the load when it
    // fires, so its text tells which of the two slots ran first.
    platform::FrameTimer::After(
        1, [&] { journal.push_back(load->IsDone() ? "timer after the load" : "timer first"); });
    Rt().Facility<platform::AndroidSide>().DeliverAfterFrames(1, "Sdk", "Note");
    Frames(1);  // so that the post below is due in the next frame, beside the delivery
    // Asked for after the first step, this delivery is due in frame 2 together with the post, and
    // the journal must show "callback Later" before "post".
    Rt().Facility<platform::AndroidSide>().DeliverAfterFrames(1, "Sdk", "Later");
    platform::MainThread::Post([&] { journal.push_back("post"); });
    Frames(1);
    // The app's start-up makes the asset store and the Android side first; their order is the rule.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"callback Note", "timer after the load", "callback Later", "post"}))
        << c.name;
  }
}

}  // namespace
