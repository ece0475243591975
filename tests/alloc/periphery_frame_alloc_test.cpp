// The per-frame work of the background picker, the layout helpers, the effects and the web view must
// not touch the heap once they are idle: with the background popup open over the category list and a
// loaded page in the web view, a frame allocates no more than the category list alone.
#include <gtest/gtest.h>

#include <memory>

#include "AllocationCounter.h"
#include "AssetFolders.h"
#include "ads/WebView.h"
#include "bridge/EditorBridge.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/ProcessState.h"
#include "platform/core/Runtime.h"
#include "platform/data/ObjectPool.h"
#include "platform/data/SaveStore.h"
#include "platform/ui/UiTags.h"
#include "platform/ui/Widgets.h"
#include "player/DataFolders.h"
#include "shell/AppScene.h"

namespace {

constexpr int kMeasuredFrames = 300;

long AllocationsOver(platform::Runtime& runtime, int frames) {
  const long before = alloc_counting::ThisThreadAllocations();
  runtime.StepFrames(frames);
  return alloc_counting::ThisThreadAllocations() - before;
}

TEST(PeripheryFrameAllocationTest, AnIdlePopupGridAndLoadedPageAddNoAllocationToAFrame) {
  ResetProcessState();
  testing_support::TempFolder data;
  auto runtime = std::make_unique<platform::Runtime>();
  GameSingleton::SetBridgeFactory([] { return std::make_unique<TavroSdk::EditorBridge>(); });
  player::UseDataFolders(data.Path(), {});
  BuildAppStartScene(runtime->GetScene());
  StartBackgroundStore();
  runtime->StepFrames(90);               // to the category list
  runtime->StepFrames(kMeasuredFrames);  // its pools and queues reach their working size
  const long categoryListAlone = AllocationsOver(*runtime, kMeasuredFrames);

  auto& scene = runtime->GetScene();
  ASSERT_TRUE(scene.FindByName("backgroundButton")->GetComponent<platform::Button>()->Tap());
  platform::SceneObject* screen =
      platform::ObjectPool::Spawn(GameConstants::WEBVIEW_PREFAB, platform::UiTags::Find("UIPopup", "Canvas"));
  ASSERT_NE(screen, nullptr);
  screen->GetComponent<WebView>()->Init("Offer/index.html");
  runtime->StepFrames(60);  // the popup shows, the page loads, the queues reach their working size
  ASSERT_NE(scene.FindByName(GameConstants::POPUP_SELECTBACKGROUND_NAME), nullptr);
  ASSERT_NE(screen->GetComponent<WebView>()->_pageView.Get(), nullptr);
  EXPECT_EQ(AllocationsOver(*runtime, kMeasuredFrames), categoryListAlone);

  platform::SaveStore::Flush();
  runtime.reset();
  GameSingleton::SetBridgeFactory(nullptr);
  ResetProcessState();
}

}  // namespace
