// Work waiting for a far frame must cost an idle frame nothing: no allocation, however much waits;
// nor must the work that runs every frame, however large its callable.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/device/Android.h"
#include "platform/device/MobileAds.h"
#include "platform/device/PageView.h"
#include "platform/events/FrameTimer.h"

namespace {

// 2^30 is about 1.07 billion, far beyond the 13 frames stepped below, and still leaves an int room
// for the current frame number to be added.
constexpr int kFarAway = 1 << 30;  // frames

TEST(WaitingWorkAllocationTest, AnIdleFrameWithThousandsOfDeliveriesWaitingAllocatesNothing) {
  platform::Runtime runtime;
  auto& side = runtime.Facility<platform::AndroidSide>();
  // At 27 characters the text outgrows the in-place buffer of common std::string implementations,
  // so copying it in an idle frame would show in the count.
  for (int i = 0; i < 10000; ++i)
    side.DeliverAfterFrames(kFarAway, "Nobody", "OnNothing", "a text too long to be short");
  std::vector<platform::Disposable> timers;
  for (int i = 0; i < 10000; ++i) timers.push_back(platform::FrameTimer::After(kFarAway, [] {}));

  platform::NativeAdScript script;
  platform::NativeAdAnswer late;
  late.afterFrames = kFarAway;
  script.loads = {late};
  platform::NativeAdNetwork::Current().SetScript(script);
  std::vector<std::unique_ptr<platform::NativeAdLoader>> loaders;
  for (int i = 0; i < 100; ++i) {
    loaders.push_back(std::make_unique<platform::NativeAdLoader>("unit"));
    loaders.back()->Load();
  }

  platform::PageAnswer slow;
  slow.afterFrames = kFarAway;
  platform::WebPages::Get().Answer("https://slow.invalid/", slow);
  for (int i = 0; i < 100; ++i) {
    auto& page = runtime.GetScene().CreateObject("Page").AddComponent<platform::PageView>();
    page.Init({}, {});
    page.LoadURL("https://slow.invalid/");
  }
  runtime.StepFrames(3);  // the pages' "started" and the objects' first frames
  // Proves the work is still queued; with empty queues the zero below would mean nothing.
  ASSERT_EQ(side.PendingDeliveries(), 10000u);
  ASSERT_EQ(platform::FrameTimer::PendingCount(), 10000u);
  ASSERT_EQ(platform::WebPages::Get().PendingDeliveries(), 100u);

  // Read after the checks, so that only the ten frames lie between the two readings.
  const long before = alloc_counting::ThisThreadAllocations();
  runtime.StepFrames(10);
  EXPECT_EQ(alloc_counting::ThisThreadAllocations() - before, 0);
}

TEST(WaitingWorkAllocationTest, TheAndroidSidesFrameWorkOfALargeCallableAllocatesNothingPerFrame) {
  platform::Runtime runtime;
  // 64 longs take at least 256 bytes, more than a std::function usually stores in place, so a copy
  // per frame would cost an allocation.
  std::array<long, 64> state{};
  int runs = 0;
  runtime.Facility<platform::AndroidSide>().SetFrameWork([state, &runs]() mutable {
    state[0] += 1;
    runs = static_cast<int>(state[0]);
  });
  // The first run stays outside the count but still raises the state to 1.
  runtime.StepFrames(1);
  const long before = alloc_counting::ThisThreadAllocations();
  runtime.StepFrames(10);
  EXPECT_EQ(alloc_counting::ThisThreadAllocations() - before, 0);
  // One run before the count and ten within it; a fresh copy each frame would restart from zero
  // and leave 1.
  EXPECT_EQ(runs, 11) << "the same callable runs every frame, keeping its own state";
}

}  // namespace
