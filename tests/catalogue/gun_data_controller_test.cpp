/*
 * Covers the store that tracks which sounds are unlocked and which have been opened. Its start
 * sequence requests two catalogue assets, merges them with the saved record and announces GunData;
 * Load() runs that sequence and waits for the announcement. Unlocks are direct calls, while uses
 * go through the asynchronous message hub and are marked on the main thread a frame later. Both
 * are stored under a single integer key made from category and id. Relaunch() restarts over the
 * same memory disk to show what is kept.
 */
#include <gtest/gtest.h>

#include <limits>

#include "FakeBridge.h"
#include "RootFixture.h"
#include "TestRuntime.h"
#include "catalogue/GunDataController.h"
#include "catalogue/UnlockGunEvent.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "platform/data/Assets.h"
#include "platform/events/EventBroker.h"
#include "platform/data/SaveStore.h"

namespace {

std::shared_ptr<SoundConfig> Sound(SoundType type, int id, bool unlock) {
  auto s = std::make_shared<SoundConfig>();
  s->type = type;
  s->id = id;
  s->unlock = unlock;
  return s;
}

class GunDataControllerTest : public testing_support::RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    StartProcess();
  }
  // The switch is a static that outlives the fixture. Resetting it here, and not at the end of the
  // test that sets it, also covers a test that stops early.
  void TearDown() override {
    RootFixture::TearDown();
    GameConstants::IS_TEST = false;
  }

  // Sets up one simulated process: backend, listeners and catalogue first, then the GameSingleton.
  // Saves are noted as frame, record id and content, so tests can check when a commit happened as
  // well as what it held.
  void StartProcess() {
    platform::SaveStore::UseBackend(disk);
    platform::SaveStore::AddCommitListener([this](const std::string& id, const std::string& content) {
      if (id == "notification.dat") return;  // the notification service saves at every start-up
      saves.push_back("f" + std::to_string(Rt().Frame()) + " " + id + " " + content);
    });
    auto& broker = platform::EventBroker::Default();
    broker.Subscribe<LoadingEvents>([this](const LoadingEvents& e) {
      if (e.key == LoadingKey::GunData) loadedAtFrame.push_back(Rt().Frame());
    });
    broker.Subscribe<UnlockGunEvent>([this](const UnlockGunEvent&) { ++unlockEvents; });
    if (withCatalogue) PutCatalogue();
    Rt().GetScene().CreateObject().AddComponent<GameSingleton>();
    log.Clear();
  }

  // The keys that turn up in the saved records follow from these entries: GUN 0 is 120, GUN 3 is
  // 123, ASMR 0 is 280 and CHRISMAST 1 is 301. GUN 3 and CHRISMAST 1 start locked, which leaves
  // them free to show an unlock.
  void PutCatalogue() {
    auto db = std::make_shared<SoundDatabase>();
    db->gunData = {Sound(SoundType::GUN, 0, true), Sound(SoundType::GUN, 3, false)};
    db->asmrData = {Sound(SoundType::ASMR, 0, true)};
    db->chrismastData = {Sound(SoundType::CHRISMAST, 1, false)};
    platform::AssetStore::Put("Database/SoundDatabase", db);
    auto modes = std::make_shared<ModeSoundData>();
    for (const auto type : {SoundType::GUN, SoundType::ASMR}) {
      auto tile = std::make_shared<ModeSound>();
      tile->soundType = type;
      modes->modeSounds.push_back(tile);
    }
    platform::AssetStore::Put("Database/ModeSoundData", modes);
  }

  void Relaunch() {
    RestartProcess();
    saves.clear();
    loadedAtFrame.clear();
    unlockEvents = 0;
    StartProcess();
  }

  GunDataController& Store() { return ServiceLocator::Instance().Resolve<GunDataController>(); }
  // Runs the load sequence and steps until the store has announced its data, then commits the save.
  void Load() {
    startHandle = platform::SequenceScheduler::Global().Run(Store().Start());
    // Waiting ends once loadedAtFrame has an entry, so the list must be empty on entry; Relaunch()
    // clears it for a second load. If no announcement comes within 60 frames the assertion fails,
    // but it returns from Load() only and the calling test carries on.
    ASSERT_TRUE(Rt().StepUntil([this] { return !loadedAtFrame.empty(); }, 60));
    Frames(1);
  }
  void PublishUse(SoundType type, int id) {
    UseGunEvent e(this);
    e.GunType = type;
    e.gunId = id;
    ServiceLocator::Instance().Resolve<platform::MessageHub>().PublishAsync(e);
  }

  std::shared_ptr<platform::MemorySaveBackend> disk = std::make_shared<platform::MemorySaveBackend>();
  bool withCatalogue = true;
  std::vector<std::string> saves;
  std::vector<std::int64_t> loadedAtFrame;
  int unlockEvents = 0;
  platform::SequenceHandle startHandle;
};

TEST_F(GunDataControllerTest, FirstLaunchMergesAnEmptyRecordAfterTheCatalogueArrives) {
  Load();
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"log LoadLocalData -1", "log ProcessAfterLoadLocalData",
                                                    "log LoadLocalData 2", "log LoadLocalData 3"}));
  // Requests at frame 0 and 0.1 s later (frame 3); arrivals come through the main-thread dispatch of
  // the next frame, so the merge lands at frame 4 and its save commits at frame 5.
  EXPECT_EQ(loadedAtFrame, std::vector<std::int64_t>{4});
  EXPECT_EQ(saves, std::vector<std::string>{R"(f5 savegame.data {"gunIdUnlocked":[],"gunUsed":{}})"});
  EXPECT_FALSE(platform::SequenceScheduler::Global().IsRunning(startHandle));

  EXPECT_TRUE(Store().IsGunUnlocked(SoundType::GUN, 0));
  EXPECT_FALSE(Store().IsGunUnlocked(SoundType::GUN, 3));
  EXPECT_FALSE(Store().IsGunUnlocked(SoundType::CHRISMAST, 1));
  EXPECT_TRUE(Store().IsGunUnlocked(SoundType::ASMR, 0));
  EXPECT_FALSE(Store().IsGunUnlocked(SoundType::ADS, 0));
  // ADS has no list at all, hence null. A category whose list is merely empty returns a valid
  // pointer, as the missing-catalogue test shows.
  EXPECT_EQ(Store().GetSoundByType(SoundType::ADS), nullptr);
  ASSERT_NE(Store().GetSoundByType(SoundType::GUN), nullptr);
  EXPECT_EQ(Store().GetSoundByType(SoundType::GUN)->size(), 2u);
  EXPECT_EQ(Store().GetModeSound().size(), 2u);
  EXPECT_FALSE(Store().IsGunUsed(SoundType::GUN, 0));
}

TEST_F(GunDataControllerTest, AnOpenedSoundIsMarkedOnTheMainThreadSavedAndKeptAcrossLaunches) {
  PublishUse(SoundType::GUN, 3);
  Frames(2);
  EXPECT_TRUE(saves.empty()) << "before loading, a use is ignored";

  Load();
  saves.clear();
  // Starts as true so that the test also fails if the message is never delivered; only a delivery
  // that finds the sound unmarked sets it to false.
  bool markedWhenDelivered = true;
  ServiceLocator::Instance().Resolve<platform::MessageHub>().Subscribe<UseGunEvent>(
      [this, &markedWhenDelivered](const UseGunEvent&) {
        markedWhenDelivered = Store().IsGunUsed(SoundType::GUN, 3);
      });
  PublishUse(SoundType::GUN, 3);
  // Timeline from frame N of the publish: the mark is made in the main-thread dispatch of N+1 and
  // the save commits at N+2. This is why two frames are stepped wherever a use has to reach the
  // disk.
  const auto frame = Rt().Frame();
  Frames(1);
  EXPECT_FALSE(markedWhenDelivered) << "the worker delivery only posts the mark";
  EXPECT_TRUE(Store().IsGunUsed(SoundType::GUN, 3));
  Frames(1);
  EXPECT_EQ(saves, std::vector<std::string>{"f" + std::to_string(frame + 2) +
                                            R"( savegame.data {"gunIdUnlocked":[],"gunUsed":{"123":true}})"});

  Relaunch();
  Load();
  EXPECT_TRUE(Store().IsGunUsed(SoundType::GUN, 3));
  EXPECT_FALSE(Store().IsGunUsed(SoundType::GUN, 0));
  saves.clear();
  PublishUse(SoundType::GUN, 3);
  Frames(2);
  EXPECT_EQ(saves.size(), 1u) << "every opening saves, also of a sound already marked";
}

TEST_F(GunDataControllerTest, UnlockingTwiceKeepsBothEntriesAndAnnouncesEach) {
  Load();
  // The store does not look for an earlier unlock: two calls leave 123 in the list twice and send
  // two events. The duplicate does no harm to lookups, as the relaunch shows.
  Store().OnUnlockNewGun(SoundType::GUN, 3);
  Store().OnUnlockNewGun(SoundType::GUN, 3);
  EXPECT_EQ(unlockEvents, 2);
  EXPECT_TRUE(Store().IsGunUnlocked(SoundType::GUN, 3));
  Frames(1);
  EXPECT_EQ(saves.back().substr(saves.back().find(' ') + 1),
            R"(savegame.data {"gunIdUnlocked":[123,123],"gunUsed":{}})");
  Relaunch();
  Load();
  EXPECT_TRUE(Store().IsGunUnlocked(SoundType::GUN, 3));
  EXPECT_FALSE(Store().IsGunUnlocked(SoundType::CHRISMAST, 1));
}

TEST_F(GunDataControllerTest, UnreadableAndMapLessRecordsStillMerge) {
  // The unlock list is well formed, but "x" is no integer key and the record is rejected as a
  // whole. CHRISMAST 1, key 301, therefore stays locked although the file named it.
  disk->PutRaw("savegame.data", R"({"gunIdUnlocked":[301],"gunUsed":{"x":true}})");
  Relaunch();
  Load();
  EXPECT_EQ(log.Tagged(),
            (std::vector<std::string>{"error EEEEEEEE :SaveStoreError: cannot read \"savegame.data\": field "
                                      "\"gunUsed\": expected an object "
                                      "of integer keys to booleans; moved aside as \"savegame.data.bad\"",
                                      "log ProcessAfterLoadLocalData", "log LoadLocalData 2",
                                      "log LoadLocalData 3"}));
  EXPECT_FALSE(Store().IsGunUnlocked(SoundType::CHRISMAST, 1));
  EXPECT_EQ(disk->Raw("savegame.data"), R"({"gunIdUnlocked":[],"gunUsed":{}})")
      << "the unreadable file is replaced";

  // A null map is accepted, unlike a malformed one, so the unlock of 301 is kept and null is
  // written back as it was. The first use afterwards creates the map, with 280 for ASMR 0.
  disk->PutRaw("savegame.data", R"({"gunIdUnlocked":[301],"gunUsed":null})");
  Relaunch();
  log.Clear();
  Load();
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"log ProcessAfterLoadLocalData", "log LoadLocalData 3"}));
  EXPECT_TRUE(Store().IsGunUnlocked(SoundType::CHRISMAST, 1));
  EXPECT_EQ(disk->Raw("savegame.data"), R"({"gunIdUnlocked":[301],"gunUsed":null})");
  PublishUse(SoundType::ASMR, 0);
  Frames(2);
  EXPECT_EQ(disk->Raw("savegame.data"), R"({"gunIdUnlocked":[301],"gunUsed":{"280":true}})");
}

// A bundled number at the 32-bit limit: its key wraps around, as the engine's integers do, and the
// sound is unlocked, saved and found again under it.
TEST_F(GunDataControllerTest, ASoundNumberAtTheLimitWrapsItsKey) {
  constexpr int kMax = std::numeric_limits<int>::max();
  auto db = std::make_shared<SoundDatabase>();
  db->airHornData = {Sound(SoundType::AIRHORN, kMax, true)};
  // HORROR keys start at 40, so 2147483642 + 40 = 2147483682, which wraps to -2147483614. That is
  // the number expected in the saved unlock list below.
  db->horrorData = {Sound(SoundType::HORROR, kMax - 5, false)};
  platform::AssetStore::Put("Database/SoundDatabase", db);
  Load();
  EXPECT_TRUE(Store().IsGunUnlocked(SoundType::AIRHORN, kMax));
  EXPECT_FALSE(Store().IsGunUnlocked(SoundType::HORROR, kMax - 5));
  Store().OnUnlockNewGun(SoundType::HORROR, kMax - 5);
  PublishUse(SoundType::AIRHORN, kMax);
  Frames(2);
  EXPECT_EQ(disk->Raw("savegame.data"),
            R"({"gunIdUnlocked":[-2147483614],"gunUsed":{"-2147483629":true}})");
  Relaunch();
  // The relaunch has put the ordinary catalogue back, so the one with the limit ids must replace
  // it again before the store loads.
  platform::AssetStore::Put("Database/SoundDatabase", db);
  Load();
  EXPECT_TRUE(Store().IsGunUnlocked(SoundType::HORROR, kMax - 5));
  EXPECT_TRUE(Store().IsGunUsed(SoundType::AIRHORN, kMax));
}

TEST_F(GunDataControllerTest, TheTestSwitchUnlocksTheWholeCatalogue) {
  // Set before loading. GUN 3 and CHRISMAST 1, both locked in the catalogue and absent from the
  // record, then read as unlocked.
  GameConstants::IS_TEST = true;
  Load();
  EXPECT_TRUE(Store().IsGunUnlocked(SoundType::GUN, 3));
  EXPECT_TRUE(Store().IsGunUnlocked(SoundType::CHRISMAST, 1));
  EXPECT_EQ(loadedAtFrame.size(), 1u);
}

TEST_F(GunDataControllerTest, MissingCatalogueAssetsAreNamedAndTheStoreGoesOnWithEmptyLists) {
  withCatalogue = false;
  Relaunch();
  Load();
  EXPECT_EQ(log.Tagged(),
            (std::vector<std::string>{"error GunDataController: missing asset Database/SoundDatabase",
                                      "error GunDataController: missing asset Database/ModeSoundData",
                                      "log LoadLocalData -1", "log ProcessAfterLoadLocalData",
                                      "log LoadLocalData 2", "log LoadLocalData 3"}));
  EXPECT_EQ(loadedAtFrame.size(), 1u);
  EXPECT_EQ(saves.size(), 1u);
  // The list pointer is still valid without the asset, so callers that walk a known category need
  // not treat the missing catalogue as a special case.
  ASSERT_NE(Store().GetSoundByType(SoundType::GUN), nullptr);
  EXPECT_TRUE(Store().GetSoundByType(SoundType::GUN)->empty());
  EXPECT_TRUE(Store().GetModeSound().empty());
  EXPECT_FALSE(Store().IsGunUnlocked(SoundType::GUN, 0));
}

}  // namespace
