/*
 * Exercises the background store through its whole life: inert after registration, loading and
 * merging its saved record with the catalogue, then taking unlocks and selections until it is
 * destroyed. Listeners set up in StartProcess() turn what the store does into plain lists and
 * counters: committed saves, load announcements, unlocks and refreshes. A change is made in one
 * frame and its save is committed in the next, so tests step a frame before they look at saves.
 * Relaunch() starts a new process over the same memory disk, which is how persistence is tested.
 * The store does nothing until its start sequence runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeBridge.h"
#include "RootFixture.h"
#include "TestRuntime.h"
#include "catalogue/BackgroundDataController.h"
#include "catalogue/OnBackgroundUnlocked.h"
#include "catalogue/RefreshBackground.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "platform/data/Assets.h"
#include "platform/events/EventBroker.h"
#include "platform/data/SaveStore.h"

namespace {

// The isUnlock flag belongs to the catalogue and opens a background from the first launch. Unlocks
// gained in play are kept in the saved record instead.
std::shared_ptr<BackgroundConfig> Background(int id, bool isUnlock, const std::string& picture) {
  auto b = std::make_shared<BackgroundConfig>();
  b->id = id;
  b->isUnlock = isUnlock;
  b->sprite = std::make_shared<platform::Sprite>(picture);
  return b;
}

class BackgroundStoreTest : public testing_support::RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    StartProcess();
  }

  // Runs once for each simulated process, from SetUp() and again from Relaunch(). The save
  // backend, listeners and catalogue have to be set up anew after a restart, and they come before
  // the GameSingleton so that nothing it triggers is missed. The final log.Clear() removes
  // start-up lines, which lets tests compare the whole log with what the store wrote.
  void StartProcess() {
    platform::SaveStore::UseBackend(disk);
    platform::SaveStore::AddCommitListener([this](const std::string& id, const std::string& content) {
      // An entry looks like "f1 {...}": the frame of the commit, a space, then the saved text.
      // Records with other ids are left out.
      if (id == "bg.data") saves.push_back("f" + std::to_string(Rt().Frame()) + " " + content);
    });
    auto& broker = platform::EventBroker::Default();
    broker.Subscribe<LoadingEvents>([this](const LoadingEvents& e) {
      if (e.key == LoadingKey::BackgroundData) loadedAtFrame.push_back(Rt().Frame());
    });
    broker.Subscribe<OnBackgroundUnlocked>(
        [this](const OnBackgroundUnlocked& e) { unlocked.push_back(e.bgId); });
    broker.Subscribe<RefreshBackground>([this](const RefreshBackground&) { ++refreshes; });
    if (withCatalogue) {
      auto db = std::make_shared<BackgroundDatabase>();
      // Two records share id 2 to show that the first one in list order answers.
      db->data = {Background(1, true, "Bg/one"), Background(2, false, "Bg/two"),
                  Background(3, false, "Bg/three"), Background(2, true, "Bg/two-later")};
      platform::AssetStore::Put("Database/BackgroundDatabase", db);
    }
    Rt().GetScene().CreateObject().AddComponent<GameSingleton>();
    log.Clear();
  }

  // The recorded lists are emptied after the old process has ended and before the new one begins,
  // so they hold only the new launch's events. The disk object is not replaced, so what the last
  // process committed is what the next one reads.
  void Relaunch() {
    RestartProcess();
    saves.clear();
    loadedAtFrame.clear();
    unlocked.clear();
    refreshes = 0;
    StartProcess();
  }

  BackgroundDataController& Store() { return ServiceLocator::Instance().Resolve<BackgroundDataController>(); }
  // Runs the start sequence, then steps one frame so that the merge's save commits.
  void StartAndLoad() {
    startHandle = platform::SequenceScheduler::Global().Run(Store().Start());
    Frames(1);
    saves.clear();
    log.Clear();
  }
  // Steps the one frame a save needs to commit, then returns the new contents joined, each
  // followed by a semicolon. Cutting at the first space removes the frame prefix, so "f7 {...}"
  // gives "{...};". An empty result means nothing was saved. The list is emptied, so a second call
  // reports later saves only.
  std::string SavesAfterFrame() {
    Frames(1);
    std::string all;
    for (const auto& s : saves) all += s.substr(s.find(' ') + 1) + ";";
    saves.clear();
    return all;
  }
  static void Publish(const auto& message) { platform::EventBroker::Default().Publish(message); }

  std::shared_ptr<platform::MemorySaveBackend> disk = std::make_shared<platform::MemorySaveBackend>();
  bool withCatalogue = true;
  std::vector<std::string> saves;
  std::vector<std::int64_t> loadedAtFrame;
  std::vector<int> unlocked;
  int refreshes = 0;
  platform::SequenceHandle startHandle;
};

TEST_F(BackgroundStoreTest, TheRegisteredStoreIsInertUntilStarted) {
  auto& broker = platform::EventBroker::Default();
  EXPECT_EQ(broker.SubscriberCount<UnlockBackground>(), 0u);
  EXPECT_EQ(broker.SubscriberCount<SelectBackground>(), 0u);
  Publish(SelectBackground{2});
  Publish(UnlockBackground{2});
  EXPECT_TRUE(log.Tagged().empty()) << "no handler is subscribed yet";
  Frames(3);
  EXPECT_TRUE(saves.empty());
  EXPECT_TRUE(loadedAtFrame.empty());
  EXPECT_EQ(refreshes, 0);
  // Zero is the selection both before loading and in a new record, and no catalogue entry here has
  // that id.
  EXPECT_EQ(Store().CurrentBackground(), 0);
  EXPECT_TRUE(Store().GetBackgroundConfigs().empty());
  EXPECT_EQ(Store().GetBackgroundConfig(1), nullptr);
  EXPECT_FALSE(Store().IsBackgroundUnlocked(1));
  EXPECT_NO_THROW(Store().Destroy());
}

// Saving before the record is read would replace it with one that has lost its unlocks, so each change
// is dropped, and says so.
TEST_F(BackgroundStoreTest, ChangesBeforeTheRecordLoadsAreDroppedEachWithAnErrorNamingIt) {
  disk->PutRaw("bg.data", R"({"backgroundIdUnlocked":[],"SelectedBackgroundId":1})");
  // The three methods are called directly because published messages would find no handler before
  // Start() has run. The dropped value 3 differs from the stored 1, so the checks after loading
  // can tell which of them survived.
  Store().CurrentBackground(3);
  Store().UnlockBg(UnlockBackground{3});
  Store().OnSelectBackground(SelectBackground{3});
  EXPECT_EQ(log.Tagged(),
            (std::vector<std::string>{
                "error BackgroundDataController.CurrentBackground: the record \"bg.data\" is not loaded "
                "yet; the write of background 3 is dropped",
                "error BackgroundDataController.UnlockBg: the record \"bg.data\" is not loaded yet; the "
                "unlock of background 3 is dropped",
                "error BackgroundDataController.OnSelectBackground: the record \"bg.data\" is not loaded "
                "yet; the selection of background 3 is dropped"}));
  Frames(2);
  EXPECT_TRUE(saves.empty()) << "nothing may overwrite a record that was never read";
  EXPECT_TRUE(unlocked.empty());
  EXPECT_EQ(refreshes, 0);

  StartAndLoad();
  EXPECT_EQ(Store().CurrentBackground(), 1);
  EXPECT_FALSE(Store().IsBackgroundUnlocked(3));
  Store().UnlockBg(UnlockBackground{3});
  EXPECT_EQ(SavesAfterFrame(), R"({"backgroundIdUnlocked":[3],"SelectedBackgroundId":1};)");
  Store().OnSelectBackground(SelectBackground{3});
  EXPECT_EQ(SavesAfterFrame(), R"({"backgroundIdUnlocked":[3],"SelectedBackgroundId":3};)");
  EXPECT_TRUE(log.Tagged().empty()) << "once loaded, nothing is dropped";
}

TEST_F(BackgroundStoreTest, FirstLaunchLoadsInTheStartCallSubscribesAndEndsOneFrameLater) {
  auto& broker = platform::EventBroker::Default();
  startHandle = platform::SequenceScheduler::Global().Run(Store().Start());
  // The catalogue load delivers in its first step and its subscription is made at once on the main
  // thread, so the whole merge happens inside the run call.
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"log Load Bg complete4", "log LoadLocalData",
                                                    "log ProcessAfterLoadLocalData"}));
  EXPECT_EQ(loadedAtFrame, std::vector<std::int64_t>{0});
  EXPECT_EQ(broker.SubscriberCount<UnlockBackground>(), 1u);
  EXPECT_EQ(broker.SubscriberCount<SelectBackground>(), 1u);
  EXPECT_TRUE(platform::SequenceScheduler::Global().IsRunning(startHandle));
  Frames(1);
  EXPECT_FALSE(platform::SequenceScheduler::Global().IsRunning(startHandle));
  EXPECT_EQ(saves, std::vector<std::string>{R"(f1 {"backgroundIdUnlocked":[],"SelectedBackgroundId":0})"});

  EXPECT_EQ(Store().GetBackgroundConfigs().size(), 4u);
  EXPECT_TRUE(Store().IsBackgroundUnlocked(1));
  EXPECT_FALSE(Store().IsBackgroundUnlocked(3));
  // The two lookups treat the duplicate id differently. The first record of id 2 is locked and the
  // later one is open, so the unlock question is answered yes, while GetBackgroundConfig(2) still
  // returns the locked first record with picture Bg/two.
  EXPECT_TRUE(Store().IsBackgroundUnlocked(2)) << "any record of the id that is unlocked counts";
  ASSERT_NE(Store().GetBackgroundConfig(2), nullptr);
  EXPECT_EQ(Store().GetBackgroundConfig(2)->sprite->Path(), "Bg/two");
  EXPECT_EQ(Store().GetBackgroundConfig(0), nullptr);

  Store().Destroy();
  EXPECT_EQ(broker.SubscriberCount<UnlockBackground>(), 0u);
  EXPECT_EQ(broker.SubscriberCount<SelectBackground>(), 0u);
}

TEST_F(BackgroundStoreTest, OnlyANewUnlockIsRecordedAnnouncedAndKeptAcrossLaunches) {
  StartAndLoad();
  Publish(UnlockBackground{1});  // unlocked from the start
  EXPECT_EQ(SavesAfterFrame(), "");
  Publish(UnlockBackground{3});
  EXPECT_EQ(unlocked, std::vector<int>{3});
  EXPECT_TRUE(Store().IsBackgroundUnlocked(3));
  EXPECT_EQ(Store().CurrentBackground(), 0) << "an unlock does not select";
  // The repeat comes before any frame is stepped. The saved list holds a single 3 and one
  // announcement was made, so the second unlock was seen as already known.
  Publish(UnlockBackground{3});
  EXPECT_EQ(unlocked, std::vector<int>{3});
  EXPECT_EQ(SavesAfterFrame(), R"({"backgroundIdUnlocked":[3],"SelectedBackgroundId":0};)");

  Relaunch();
  // Start() is run directly here because StartAndLoad() would clear the log lines that are
  // compared next.
  platform::SequenceScheduler::Global().Run(Store().Start());
  EXPECT_EQ(log.Tagged(),
            (std::vector<std::string>{"log Load Bg complete4", "log ProcessAfterLoadLocalData"}));
  EXPECT_TRUE(Store().IsBackgroundUnlocked(3));
  Publish(UnlockBackground{3});
  EXPECT_TRUE(unlocked.empty());
}

TEST_F(BackgroundStoreTest, OnlyAChangedSelectionIsSavedAndAnnounced) {
  StartAndLoad();
  // Zero is already the selection after a first load, so choosing it is no change: no refresh and
  // no save.
  Publish(SelectBackground{0});
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(SavesAfterFrame(), "");
  Publish(SelectBackground{3});  // neither unlocked nor checked: the grid only offers unlocked ones
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(Store().CurrentBackground(), 3);
  Publish(SelectBackground{3});
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(SavesAfterFrame(), R"({"backgroundIdUnlocked":[],"SelectedBackgroundId":3};)");

  Store().CurrentBackground(1);
  EXPECT_EQ(refreshes, 1) << "the property saves without announcing";
  EXPECT_EQ(SavesAfterFrame(), R"({"backgroundIdUnlocked":[],"SelectedBackgroundId":1};)");
  Relaunch();
  StartAndLoad();
  EXPECT_EQ(Store().CurrentBackground(), 1);
}

// The first record has a string where a list of integers belongs. The whole record is rejected
// with it, so the well-formed selection 2 is lost as well and reads 0. The second is the JSON
// value null, which parses and so brings no error, but holds nothing to merge. In both cases the
// merge still announces itself once and a fresh record is on disk a frame later.
TEST_F(BackgroundStoreTest, AnUnreadableOrNoneRecordMergesAsANewOneThatReplacesTheFile) {
  struct Case {
    std::string stored;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {R"({"backgroundIdUnlocked":"3","SelectedBackgroundId":2})",
       {"log Load Bg complete4",
        "error EEEEEEEE :SaveStoreError: cannot read \"bg.data\": field \"backgroundIdUnlocked\": expected a "
        "list of 32-bit integers; moved aside as \"bg.data.bad\"",
        "log ProcessAfterLoadLocalData"}},
      {"null", {"log Load Bg complete4", "log ProcessAfterLoadLocalData"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    disk->PutRaw("bg.data", c.stored);
    Relaunch();
    platform::SequenceScheduler::Global().Run(Store().Start());
    EXPECT_EQ(log.Tagged(), c.log);
    EXPECT_EQ(loadedAtFrame.size(), 1u);
    EXPECT_FALSE(Store().IsBackgroundUnlocked(3));
    EXPECT_EQ(Store().CurrentBackground(), 0);
    Frames(1);
    EXPECT_EQ(disk->Raw("bg.data"), R"({"backgroundIdUnlocked":[],"SelectedBackgroundId":0})");
  }
}

TEST_F(BackgroundStoreTest, AMissingCatalogueIsNamedAndTheRecordStillMerges) {
  disk->PutRaw("bg.data", R"({"backgroundIdUnlocked":[3],"SelectedBackgroundId":3})");
  // SetUp() has already started a process with the catalogue, so the switch takes effect only
  // through the relaunch.
  withCatalogue = false;
  Relaunch();
  platform::SequenceScheduler::Global().Run(Store().Start());
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{
                              "error BackgroundDataController: missing asset Database/BackgroundDatabase",
                              "log Load Bg complete0", "log ProcessAfterLoadLocalData"}));
  EXPECT_EQ(loadedAtFrame.size(), 1u);
  EXPECT_TRUE(Store().GetBackgroundConfigs().empty());
  // Unlock state and selection come from the record alone here, and are saved back unchanged. Only
  // the config lookup, which needs the catalogue, finds nothing for id 3.
  EXPECT_TRUE(Store().IsBackgroundUnlocked(3));
  EXPECT_EQ(Store().CurrentBackground(), 3);
  EXPECT_EQ(Store().GetBackgroundConfig(3), nullptr);
  EXPECT_EQ(SavesAfterFrame(), R"({"backgroundIdUnlocked":[3],"SelectedBackgroundId":3};)");
}

}  // namespace
