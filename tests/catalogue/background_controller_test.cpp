/*
 * Checks when a background view puts the selected picture on its image: one frame after the
 * background data is announced, at once after a changed selection, and not while it is disabled or
 * destroyed. The fixture writes a record that selects background 2, fills a catalogue of three and
 * builds the view with a placeholder picture, but leaves the store unstarted. The tests run the
 * store's start sequence themselves, so the announcement falls at a known point. From there
 * messages go through the default broker to the store and the view, and Shown() reads the result
 * back from the image.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeBridge.h"
#include "RootFixture.h"
#include "TestRuntime.h"
#include "catalogue/BackgroundController.h"
#include "catalogue/BackgroundDataController.h"
#include "catalogue/RefreshBackground.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "platform/data/Assets.h"
#include "platform/events/EventBroker.h"
#include "platform/ui/Image.h"
#include "platform/data/SaveStore.h"
#include "platform/core/Threads.h"

namespace {

using Scipts::CustomViews::PickBackgroundViews::Views::BackgroundController;

std::shared_ptr<BackgroundConfig> Background(int id, const std::string& picture) {
  auto b = std::make_shared<BackgroundConfig>();
  b->id = id;
  b->isUnlock = true;
  b->sprite = std::make_shared<platform::Sprite>(picture);
  return b;
}

class BackgroundControllerTest : public testing_support::RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    platform::SaveStore::UseBackend(disk);
    disk->PutRaw("bg.data", R"({"backgroundIdUnlocked":[],"SelectedBackgroundId":2})");
    auto db = std::make_shared<BackgroundDatabase>();
    db->data = {Background(1, "Bg/one"), Background(2, "Bg/two"), Background(3, "Bg/three")};
    platform::AssetStore::Put("Database/BackgroundDatabase", db);
    Rt().GetScene().CreateObject().AddComponent<GameSingleton>();

    view = &Rt().GetScene().Instantiate([](platform::SceneObject& root) {
      auto& image = root.AddComponent<platform::Image>();
      // No catalogue entry uses this path, so finding it on the image later proves that no refresh
      // has got through yet.
      image.sprite = std::make_shared<platform::Sprite>("Editor/placeholder");
      root.AddComponent<BackgroundController>().bgImage = &image;
    });
    log.Clear();
  }

  BackgroundDataController& Store() { return ServiceLocator::Instance().Resolve<BackgroundDataController>(); }
  std::string Shown() const { return view->GetComponent<platform::Image>()->sprite->Path(); }
  static void Publish(const auto& message) { platform::EventBroker::Default().Publish(message); }

  std::shared_ptr<platform::MemorySaveBackend> disk = std::make_shared<platform::MemorySaveBackend>();
  platform::SceneObject* view = nullptr;
};

TEST_F(BackgroundControllerTest, OnlyTheBackgroundLoadingMessageRefreshesOneFrameLater) {
  Publish(LoadingEvents{LoadingKey::SettingData});
  Publish(LoadingEvents{LoadingKey::GunData});
  // Two frames are more than the one-frame delay needs, so a refresh wrongly armed by either of
  // the two other keys would show by now.
  Frames(2);
  EXPECT_EQ(Shown(), "Editor/placeholder");
  EXPECT_TRUE(log.Tagged().empty());

  // The store announces its data inside the run of its start sequence.
  platform::SequenceScheduler::Global().Run(Store().Start());
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"log Load Bg complete3", "log ProcessAfterLoadLocalData",
                                                    "log BackgroundController"}));
  EXPECT_EQ(Shown(), "Editor/placeholder");
  Frames(1);
  EXPECT_EQ(Shown(), "Bg/two");

  // The property changes the selection without announcing it; a later announcement that comes in the
  // main-thread dispatch, ahead of the frame timers, still waits for the next frame.
  Store().CurrentBackground(3);
  EXPECT_EQ(Shown(), "Bg/two");
  platform::MainThread::Post([] { Publish(LoadingEvents{LoadingKey::BackgroundData}); });
  Frames(1);
  EXPECT_EQ(Shown(), "Bg/two");
  Frames(1);
  EXPECT_EQ(Shown(), "Bg/three");
}

TEST_F(BackgroundControllerTest, ASelectionShowsAtOnceUnlessTheViewIsDisabledOrTheIdIsUnknown) {
  platform::SequenceScheduler::Global().Run(Store().Start());
  Publish(SelectBackground{3});
  EXPECT_EQ(Shown(), "Bg/three") << "in the same frame as the selection";

  Publish(SelectBackground{99});
  EXPECT_EQ(Shown(), "Bg/three") << "no background has the id";

  view->SetActive(false);
  // The store takes selection 1 although the view is inactive; only the picture stays behind. That
  // is why the bare RefreshBackground below, which carries no id, brings up Bg/one.
  Publish(SelectBackground{1});
  view->SetActive(true);
  EXPECT_EQ(Shown(), "Bg/three") << "a disabled view misses the change and enabling does not catch up";
  Publish(RefreshBackground{});
  EXPECT_EQ(Shown(), "Bg/one");
  EXPECT_EQ(platform::EventBroker::Default().SubscriberCount<RefreshBackground>(), 1u)
      << "re-enabling subscribes again into the same group, once";
}

TEST_F(BackgroundControllerTest, ADestroyedViewIsNotRefreshedByItsPendingTimer) {
  auto& broker = platform::EventBroker::Default();
  const auto subscribers = broker.SubscriberCount<LoadingEvents>();
  platform::SequenceScheduler::Global().Run(Store().Start());
  // The start sequence has left a refresh waiting for the next frame. Destroying the view first
  // and then stepping past that frame lets the timer fall due with no view behind it, and the
  // counts show that its subscriptions ended too.
  Rt().GetScene().Destroy(*view);
  Frames(2);
  EXPECT_EQ(broker.SubscriberCount<LoadingEvents>(), subscribers - 1);
  EXPECT_EQ(broker.SubscriberCount<RefreshBackground>(), 0u);
}

}  // namespace
