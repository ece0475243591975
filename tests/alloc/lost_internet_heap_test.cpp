// The app as the player starts it, taken through many network losses and returns: each loss shows a
// new lost-internet popup, each return closes it and the popup destroys itself. Nothing of it may stay.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "AllocationCounter.h"
#include "AssetFolders.h"
#include "bridge/EditorBridge.h"
#include "bridge/TavroConstants.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/ProcessState.h"
#include "platform/core/Runtime.h"
#include "platform/data/SaveStore.h"
#include "platform/device/Android.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Ui.h"
#include "player/DataFolders.h"
#include "shell/AppScene.h"
#include "shell/PopupStackRegistry.h"

namespace {

// 0.2 s of show or hide at 30 frames a second, plus the two frames of the deferred show.
constexpr int kShowFrames = 2 + 6;
constexpr int kHideFrames = 6 + 1;

class LostInternetHeapTest : public ::testing::Test {
 protected:
  LostInternetHeapTest() {
    ResetProcessState();
    runtime_ = std::make_unique<platform::Runtime>();
    GameSingleton::SetBridgeFactory([] { return std::make_unique<TavroSdk::EditorBridge>(); });
    player::UseDataFolders(data_.Path(), {});
    BuildAppStartScene(runtime_->GetScene());
  }
  ~LostInternetHeapTest() override {
    runtime_.reset();
    GameSingleton::SetBridgeFactory(nullptr);
    ResetProcessState();
  }

  static void Deliver(const char* method) {
    platform::Runtime::Current().Facility<platform::AndroidSide>().Deliver(
        TavroSdk::TavroConstants::SDK_OBJECT_NAME, method, std::string());
  }
  // The live view or popup of that name, or null.
  static const platform::ViewContainer* Find(const std::string& name) {
    for (const platform::ViewContainer* c : platform::UiSystem::Get().Containers())
      if (c->Object().Name() == name) return c;
    return nullptr;
  }
  // One loss, the popup fully shown, one return, the popup hidden and destroyed.
  bool Cycle() {
    Deliver("OnNetworkLost");
    runtime_->StepFrames(kShowFrames);
    const platform::ViewContainer* popup = Find(GameConstants::POPUP_LOST_INTERNET_NAME);
    const bool shown = popup != nullptr && popup->IsVisible();
    Deliver("OnNetworkAvailable");
    runtime_->StepFrames(kHideFrames);
    return shown && Find(GameConstants::POPUP_LOST_INTERNET_NAME) == nullptr &&
           !PopupStackRegistry::HasPopupBeingShown();
  }

  testing_support::TempFolder data_;
  std::unique_ptr<platform::Runtime> runtime_;
};

TEST_F(LostInternetHeapTest, TenThousandLossesAndReturnsLeaveTheTextsAndTheHeapWhereTheyWere) {
  runtime_->StepFrames(150);  // the start-up: loading screen, then the category list
  const platform::ViewContainer* modes = Find(GameConstants::SELECT_MODE_VIEW_NAME);
  ASSERT_TRUE(modes != nullptr && modes->IsVisible());
  // Queues and lists reach their working sizes.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(Cycle()) << "warm-up cycle " << i;

  // Saves are written on the store's writer thread: let it finish before each reading of the heap.
  platform::SaveStore::Flush();
  const std::size_t texts = platform::Localization::Get().TrackedTextCount();
  const long long bytes = alloc_counting::LiveBytes();
  int failed = 0;
  for (int i = 0; i < 10000; ++i)
    if (!Cycle()) ++failed;
  EXPECT_EQ(failed, 0) << "every loss showed the popup and every return closed it";
  EXPECT_EQ(platform::Localization::Get().TrackedTextCount(), texts);
  platform::SaveStore::Flush();
  EXPECT_EQ(alloc_counting::LiveBytes() - bytes, 0) << "bytes of the C++ heap gained over the cycles";
}

}  // namespace
