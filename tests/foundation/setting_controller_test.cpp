/*
 * Starts the game root on an in-memory save store, runs the SettingController's start sequence and
 * checks the count of launches, the log, the announcements and the committed records. Relaunch
 * ends the process and boots again on the same store, so a test can follow a record over several
 * launches. A launch is complete only after Load, which the tests call themselves. Later changes
 * come through setters or broker events, and what was committed is read from "saves".
 */
#include <gtest/gtest.h>

#include <limits>

#include "FakeBridge.h"
#include "NestedJson.h"
#include "NotificationOutput.h"
#include "RootFixture.h"
#include "TestRuntime.h"
#include "foundation/GameSingleton.h"
#include "foundation/IDataLoader.h"
#include "foundation/ServiceLocator.h"
#include "foundation/SettingController.h"
#include "platform/events/EventBroker.h"
#include "platform/data/SaveStore.h"
#include "platform/device/SoundEffects.h"

namespace {

// The record after a launch that found none: the count was raised before saving.
constexpr const char* kDefaultsAfterFirstLaunch =
    R"({"isShowRatePopup":false,"isSoundOn":true,"isFlashOn":true,"isVibrateOn":true,"openCount":1,)"
    R"("isPlayTut":false,"isShowShakeTut":false,"isFirstIntoGamePlay":false})";
// The record that replaces an empty or unreadable one. It is saved with count 0 although the
// running store already answers 1.
constexpr const char* kDefaultsUncounted =
    R"({"isShowRatePopup":false,"isSoundOn":true,"isFlashOn":true,"isVibrateOn":true,"openCount":0,)"
    R"("isPlayTut":false,"isShowShakeTut":false,"isFirstIntoGamePlay":false})";

class SettingControllerTest : public testing_support::RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    StartProcess();
  }

  // The listeners go in before GameSingleton is created, so nothing the root does at start-up is
  // missed. Runs for the first launch and again after each restart, always with the same backend,
  // which is how records carry over.
  void StartProcess() {
    platform::SaveStore::UseBackend(disk);
    platform::SaveStore::AddCommitListener([this](const std::string& id, const std::string& content) {
      if (id == "notification.dat") return;  // the notification service saves at every start-up
      saves.push_back(id + " " + content);
    });
    platform::EventBroker::Default().Subscribe<LoadingEvents>([this](const LoadingEvents& e) {
      loading.push_back(static_cast<int>(e.key));
      // Samples the mute state at the moment of the event; checking after Load could not tell
      // which came first.
      mutedWhenAnnounced = platform::SoundEffects::Current().EffectsMuted();
    });
    Rt().GetScene().CreateObject().AddComponent<GameSingleton>();
  }

  // Commits what the run saved, ends it and starts the next launch on the same stored records.
  void Relaunch() {
    RestartProcess();
    // Cleared only after the restart, so commits made while the old process ends are not counted
    // for the new one.
    saves.clear();
    loading.clear();
    log.Clear();
    StartProcess();
  }

  SettingController& Store() { return ServiceLocator::Instance().Resolve<SettingController>(); }
  void Load() {
    // Start only returns a sequence; the scheduler has to run it. The extra frame follows before
    // the tests look at logs and saves.
    platform::SequenceScheduler::Global().Run(Store().Start());
    Frames(1);
  }
  std::vector<std::string> AppLog() const {
    auto lines = testing_support::WithoutNotificationService(log.Tagged());
    // Needs at least two lines to be left after the filter, since the erased range is fixed.
    lines.erase(lines.begin(), lines.begin() + 2);  // the root's own two lines
    return lines;
  }

  // Owned by the fixture, so the stored records outlive each simulated process.
  std::shared_ptr<platform::MemorySaveBackend> disk = std::make_shared<platform::MemorySaveBackend>();
  std::vector<std::string> saves;
  std::vector<int> loading;
  bool mutedWhenAnnounced = false;
};

TEST_F(SettingControllerTest, FirstLaunchCountsOneAnnouncesItAndSavesTheCountedDefaults) {
  Load();
  EXPECT_EQ(AppLog(),
            (std::vector<std::string>{"log LoadLocalData", "log FirstOpenEvent ===========>>>>>>>>>>>>>>"}));
  EXPECT_EQ(Store().OpenCount(), 1);
  EXPECT_EQ(bridge_->events, std::vector<std::string>{"first_loading_complete {}"});
  EXPECT_EQ(loading, std::vector<int>{0});
  EXPECT_EQ(saves, std::vector<std::string>{std::string("setting.data ") + kDefaultsAfterFirstLaunch});
}

TEST_F(SettingControllerTest, ALaunchWithoutSavesLeavesTheStoredCountBehind) {
  Load();
  Relaunch();
  Load();
  EXPECT_EQ(Store().OpenCount(), 2);
  EXPECT_TRUE(bridge_->events.empty());
  EXPECT_TRUE(AppLog().empty()) << "a readable record logs nothing";
  EXPECT_TRUE(saves.empty());
  // The second launch read 1 and counted to 2 in memory without saving, so the third reads 1 again
  // and also arrives at 2. Setting IsPlayTut then stores that 2, and the fourth launch reaches 3.
  Relaunch();
  Load();
  EXPECT_EQ(Store().OpenCount(), 2) << "the record still holds 1";

  Store().IsPlayTut(true);  // any save carries the raised count
  Relaunch();
  Load();
  EXPECT_EQ(Store().OpenCount(), 3);
  EXPECT_TRUE(Store().IsPlayTut());
}

TEST_F(SettingControllerTest, AnUnreadableOrEmptyRecordIsReplacedByUncountedDefaults) {
  // Once this stopped every start for good: the reader overran the stack before the record could
  // be replaced.
  const std::string deepFirst = "{\"isShowRatePopup\":" + testing_support::NestedArrays(100'000) +
                                ",\"openCount\":3}";
  // The text "null" and an empty text pass as no record and log no error. Broken JSON, a wrong
  // field kind and excessive nesting log the load error first, and all five end as a first launch.
  struct Case {
    std::string stored;
    std::vector<std::string> log;
  } cases[] = {
      {"null", {"log FirstOpenEvent ===========>>>>>>>>>>>>>>"}},
      {"", {"log FirstOpenEvent ===========>>>>>>>>>>>>>>"}},
      {"{\"openCount\":",
       {"error EEEEEEEE :SaveStoreError: cannot read \"setting.data\": not valid JSON; moved aside as "
        "\"setting.data.bad\"",
        "log FirstOpenEvent ===========>>>>>>>>>>>>>>"}},
      {"{\"isSoundOn\":1}",
       {"error EEEEEEEE :SaveStoreError: cannot read \"setting.data\": field \"isSoundOn\": expected a "
        "boolean; moved aside as \"setting.data.bad\"",
        "log FirstOpenEvent ===========>>>>>>>>>>>>>>"}},
      {deepFirst,
       {"error EEEEEEEE :SaveStoreError: cannot read \"setting.data\": nested deeper than 64 levels; "
        "moved aside as \"setting.data.bad\"",
        "log FirstOpenEvent ===========>>>>>>>>>>>>>>"}},
  };
  for (const auto& c : cases) {
    // One case is over 100,000 characters long, so only its start is shown in failure messages.
    const std::string shown = c.stored.substr(0, 40);
    // Planted before the relaunch, because the record is read by the new process's Load.
    disk->PutRaw("setting.data", c.stored);
    Relaunch();
    Load();
    EXPECT_EQ(AppLog(), c.log) << shown;
    EXPECT_EQ(Store().OpenCount(), 1) << shown;
    EXPECT_EQ(bridge_->events, std::vector<std::string>{"first_loading_complete {}"}) << shown;
    EXPECT_EQ(loading, std::vector<int>{0});
    // The first save already happened with count 0, while OpenCount above gives 1: the raised
    // count is in memory only.
    EXPECT_EQ(saves, std::vector<std::string>{std::string("setting.data ") + kDefaultsUncounted}) << shown;
  }
}

// A stored count at the 32-bit limit wraps around at the next start, as the engine's integers do,
// and the start is not taken for a first one.
TEST_F(SettingControllerTest, ACountAtTheLimitWrapsAround) {
  disk->PutRaw("setting.data", R"({"openCount":2147483647})");
  Relaunch();
  Load();
  EXPECT_EQ(Store().OpenCount(), std::numeric_limits<int>::min());
  EXPECT_TRUE(AppLog().empty());
  // The wrapped count reaches the store only with a save, and Relaunch commits it before the raw
  // text is inspected. The next start reads -2147483648 and adds one as usual.
  Store().IsPlayTut(true);
  Relaunch();
  EXPECT_NE(disk->Raw("setting.data")->find(R"("openCount":-2147483648)"), std::string::npos)
      << *disk->Raw("setting.data");
  Load();
  EXPECT_EQ(Store().OpenCount(), std::numeric_limits<int>::min() + 1);
}

TEST_F(SettingControllerTest, AStoredRecordIsUsedAsItIsAndASilentRecordMutesBeforeTheAnnouncement) {
  // The record leaves most fields out: isVibrateOn keeps its default of true, and 5 becomes 6.
  // Filling those gaps does not cause a save.
  disk->PutRaw("setting.data", R"({"isSoundOn":false,"openCount":5,"isFlashOn":false})");
  Relaunch();
  Load();
  EXPECT_EQ(Store().OpenCount(), 6);
  EXPECT_FALSE(Store().IsSoundOn());
  EXPECT_FALSE(Store().IsFlashOn());
  EXPECT_TRUE(Store().IsVibrateOn());
  EXPECT_TRUE(mutedWhenAnnounced);
  EXPECT_TRUE(saves.empty());
  EXPECT_TRUE(bridge_->events.empty());
}

TEST_F(SettingControllerTest, TogglesAndSettersChangeOneFieldAndSaveTheWholeRecord) {
  Load();
  saves.clear();
  auto& broker = platform::EventBroker::Default();
  // Toggles reach the store through the broker, not by a direct call, so its subscriptions are
  // tested too.
  broker.Publish(ToggleSoundEvent{false});
  EXPECT_FALSE(platform::SoundEffects::Current().EffectsMuted()) << "the popup mutes, not the store";
  broker.Publish(ToggleFlashEvent{false});
  broker.Publish(ToggleVibrateEvent{false});
  Store().IsShowRatingPopup(true);
  Store().IsShowShakeTut(true);
  Store().IsFirstIntoGamePlay(true);
  Store().IsPlayTut(true);
  Frames(1);
  // Three events and four setters within one frame still give seven commits; they are not merged.
  // Each holds the record as it was at that change, so the first differs from the defaults only in
  // sound, besides the count, and the last has everything.
  ASSERT_EQ(saves.size(), 7u) << "one save per change";
  EXPECT_EQ(saves[0],
            R"(setting.data {"isShowRatePopup":false,"isSoundOn":false,"isFlashOn":true,"isVibrateOn":true,)"
            R"("openCount":1,"isPlayTut":false,"isShowShakeTut":false,"isFirstIntoGamePlay":false})");
  EXPECT_EQ(saves[6],
            R"(setting.data {"isShowRatePopup":true,"isSoundOn":false,"isFlashOn":false,"isVibrateOn":false,)"
            R"("openCount":1,"isPlayTut":true,"isShowShakeTut":true,"isFirstIntoGamePlay":true})");
  EXPECT_TRUE(Store().IsShowShakeTut());
}

TEST_F(SettingControllerTest, DestroySavesAndEndsTheToggleSubscriptions) {
  Load();
  saves.clear();
  Store().Destroy();
  // Published after Destroy, so it must find no subscriber. The single save is Destroy's own, and
  // the sound stays on. The service remains registered, which is why Store() still works here.
  platform::EventBroker::Default().Publish(ToggleSoundEvent{false});
  Frames(1);
  EXPECT_EQ(saves.size(), 1u);
  EXPECT_TRUE(Store().IsSoundOn());
}

}  // namespace
