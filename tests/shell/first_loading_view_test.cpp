#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AssetFolders.h"
#include "FakeBridge.h"
#include "TestRuntime.h"
#include "ads/AutoLoadCollapsibleBanner.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/IDataLoader.h"
#include "foundation/ProcessState.h"
#include "foundation/ServiceLocator.h"
#include "platform/device/Application.h"
#include "platform/data/Assets.h"
#include "platform/core/EngineLog.h"
#include "platform/events/EventBroker.h"
#include "platform/data/SaveStore.h"
#include "platform/core/Transform.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTags.h"
#include "platform/ui/Widgets.h"

#include "shell/AppScene.h"
#include "shell/BaseCustomUIView.h"
#include "shell/FinishConsentFlowEvent.h"
#include "shell/FirstLoadingView.h"
#include "shell/LoadingViewPrefab.h"
#include "shell/SimpleViewController.h"

using Scipts::CustomViews::FirstLoadingViews::FirstLoadingView;

namespace {

constexpr int kFps = 30;  // the runtime's default frame rate: one second is 30 frames

// One bridge call or log line, with the frame it happened in and the progress bar's value then.
struct Entry {
  std::int64_t frame;
  std::string text;
  float bar;
};

class FirstLoadingViewTest : public testing_support::RuntimeFixture {
 protected:
  FirstLoadingViewTest() {
    GameSingleton::SetBridgeFactory([this] {
      auto made = std::make_unique<testing_support::FakeBridge>();
      bridge = made.get();
      bridge->onCall = [this](const std::string& call) {
        Note("call " + call);
        if (onCall) onCall(call);
      };
      return made;
    });
    sink = platform::EngineLog::AddSink([this](const platform::LogLine& line) {
      Note(std::string(platform::TraceKind(line.type)) + " " + line.text);
    });
    platform::SaveStore::UseBackend(disk);
    platform::AssetStore::SetSearchPath(testing_support::BundledAssetFolders());
  }
  void TearDown() override {
    onCall = nullptr;
    RuntimeFixture::TearDown();
    platform::EngineLog::RemoveSink(sink);
    GameSingleton::SetBridgeFactory(nullptr);
  }

  // The parts of the start scene the flow uses: the root with its scheduler instance, the main
  // canvas and the loading view on it. The bridge answers as an online device that may show ads.
  void Launch() {
    RegisterAppAssets();
    auto& scene = Rt().GetScene();
    BuildAppRoot(scene);
    canvas = &BuildAppCanvases(scene);
    auto& loadingObject = scene.Instantiate(LoadingViewPrefab(), canvas);
    loading = loadingObject.GetComponent<FirstLoadingView>();
    loadingView = loadingObject.GetComponent<platform::ViewContainer>();
    bar = loading->loadingProgressor;
    // Read as the frame's last work begins, before the bar may be destroyed with the loading view.
    Rt().WatchSlots([this](platform::FrameSlot slot) {
      if (slot != platform::FrameSlot::Destruction || bar.Get() == nullptr) return;
      for (std::size_t i = played.size(); i < bar->Targets().size(); ++i)
        played.push_back({Rt().Frame(), bar->Targets()[i]});
    });
    bridge->questions = {{"IsConsentFlowFinish", true},
                         {"IsOnline", true},
                         {"CanRequestAds", true},
                         {"IsOpenAppAdsAvailable", true}};
    bridge->remoteBools = {{GameConstants::RK_SHOW_OPEN_ADS, true},
                           {GameConstants::RK_SHOW_OPEN_ADS_FIRST_OPEN, true}};
  }

  // For a table of cases: a new runtime, services and empty save records, as a new install.
  void FreshProcess() {
    onCall = nullptr;  // it may refer to the last case's locals
    runtime.reset();
    ResetProcessState();
    runtime = std::make_unique<platform::Runtime>();
    disk = std::make_shared<platform::MemorySaveBackend>();
    platform::SaveStore::UseBackend(disk);
    platform::AssetStore::SetSearchPath(testing_support::BundledAssetFolders());
    timeline.clear();
    played.clear();
  }

  // A stored settings record from an earlier launch, so this one is not the first.
  void StoreEarlierLaunch(bool enteredGamePlay) {
    disk->PutRaw(
        GameConstants::SETTING_FILE_PATH,
        std::string(R"({"isShowRatePopup":false,"isSoundOn":true,"isFlashOn":true,"isVibrateOn":true,)") +
            R"("openCount":1,"isPlayTut":false,"isShowShakeTut":false,"isFirstIntoGamePlay":)" +
            (enteredGamePlay ? "true}" : "false}"));
  }

  // While a runtime is torn down, `runtime` is already empty; what happens then is not noted.
  void Note(std::string text) {
    if (runtime == nullptr) return;
    timeline.push_back({Rt().Frame(), std::move(text), bar.Get() != nullptr ? bar->Value() : -1.0f});
  }
  std::vector<std::int64_t> FramesOf(const std::string& text) const {
    std::vector<std::int64_t> frames;
    for (const auto& e : timeline)
      if (e.text == text) frames.push_back(e.frame);
    return frames;
  }
  std::vector<float> BarAt(const std::string& text) const {
    std::vector<float> values;
    for (const auto& e : timeline)
      if (e.text == text) values.push_back(e.bar);
    return values;
  }
  std::int64_t FirstFrameOf(const std::string& text) const {
    const auto frames = FramesOf(text);
    return frames.empty() ? -1 : frames.front();
  }
  // The noted texts that are among `wanted`, in order.
  std::vector<std::string> Only(const std::vector<std::string>& wanted) const {
    std::vector<std::string> texts;
    for (const auto& e : timeline)
      if (std::find(wanted.begin(), wanted.end(), e.text) != wanted.end()) texts.push_back(e.text);
    return texts;
  }
  bool Has(const std::string& text) const { return !FramesOf(text).empty(); }
  // Steps until the text is noted; false after maxFrames.
  bool StepUntil(const std::string& text, int maxFrames = 40 * kFps) {
    return Rt().StepUntil([&] { return Has(text); }, maxFrames);
  }
  bool StepUntilHideBegins() {
    return Rt().StepUntil([&] { return loadingView.Get() == nullptr || !loadingView->IsVisible(); },
                          40 * kFps);
  }
  SimpleViewController& Views() { return ServiceLocator::Instance().Resolve<SimpleViewController>(); }

  std::shared_ptr<platform::MemorySaveBackend> disk = std::make_shared<platform::MemorySaveBackend>();
  testing_support::FakeBridge* bridge = nullptr;
  platform::SceneObject* canvas = nullptr;
  platform::Ref<FirstLoadingView> loading;
  platform::Ref<platform::ViewContainer> loadingView;
  platform::Ref<platform::ProgressBar> bar;
  std::function<void(const std::string&)> onCall;  // runs after each bridge call is noted
  std::vector<Entry> timeline;
  // Every value the bar was played to, with the frame it was played in.
  std::vector<std::pair<std::int64_t, float>> played;
  int sink = 0;
};

// The sequence starts at the loading view's first frame, frame 1.
constexpr std::int64_t kStart = 1;

TEST_F(FirstLoadingViewTest, ConsentWaitChecksOnceASecondUntilFinishedOrOffline) {
  struct Case {
    const char* name;
    bool online;
    std::optional<double> finishedAfterSeconds;  // none: never within the test
    std::vector<std::int64_t> checks;            // frames of the consent checks
  };
  const Case cases[] = {
      {"finishes 2.5 s in: the fourth check, 3 s later, ends it",
       true,
       2.5,
       {kStart, kStart + kFps, kStart + 2 * kFps, kStart + 3 * kFps}},
      {"offline at start: the first check ends it", false, std::nullopt, {kStart}},
      {"finished at start", true, 0.0, {kStart}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    StoreEarlierLaunch(false);
    Launch();
    bridge->questions["IsOnline"] = c.online;
    bridge->questions["IsConsentFlowFinish"] = c.finishedAfterSeconds == 0.0;
    if (c.finishedAfterSeconds && *c.finishedAfterSeconds > 0) {
      Rt().StepSeconds(kStart / double(kFps) + *c.finishedAfterSeconds);
      bridge->questions["IsConsentFlowFinish"] = true;
    }
    Rt().StepSeconds(5.0);
    EXPECT_EQ(FramesOf(R"(call LogEvent(open_scene {"name":"FirstView"}))"),
              std::vector<std::int64_t>{kStart});
    EXPECT_EQ(FramesOf("call IsConsentFlowFinish"), c.checks);
    // The first progress step follows the wait at once.
    ASSERT_FALSE(played.empty());
    // A waiting sequence resumes at the update after the one it waited on ended.
    EXPECT_EQ(played.front().first, c.checks.back() + 1);
    EXPECT_FLOAT_EQ(played.front().second, 0.1f);
  }
}

TEST_F(FirstLoadingViewTest, AppOpenAdvertisementRules) {
  const std::string kDont = "log Dont show open ads", kLoad = "log Load Open Ads",
                    kLoaded = "log Open Ads Loaded!", kFailed = "log Open Ads Load Failed",
                    kLoadCall = "call LoadOpenAppAds", kAsk = "call IsOpenAppAdsAvailable",
                    kShow = "call ShowOpenAppAds";
  struct Case {
    const char* name;
    bool firstLaunch;
    bool showOpenAds;
    bool showOnFirstOpen;
    int consentCode;  // 0: no consent message
    bool canRequestAds;
    int availableFromCheck;  // 0: never
    std::vector<std::string> lines;
    int goesOnAfter;  // frames from the code's log line to the first screen view's arrival
  };
  const std::vector<std::string> loaded{kLoad, kLoadCall, kAsk, kLoaded, kShow};
  std::vector<std::string> tenChecks{kLoad, kLoadCall};
  tenChecks.insert(tenChecks.end(), 10, kAsk);
  std::vector<std::string> elevenChecks = tenChecks;
  elevenChecks.push_back(kAsk);
  std::vector<std::string> loadedAtTenth = tenChecks;
  loadedAtTenth.insert(loadedAtTenth.end(), {kLoaded, kShow});
  elevenChecks.push_back(kFailed);
  const Case cases[] = {
      {"first launch with first-open ads off", true, true, false, 0, true, 1, {kDont}, 3},
      {"open ads off", false, false, true, 0, true, 1, {kDont}, 3},
      {"consent code 1 without ad requests skips silently", false, true, true, 1, false, 1, {}, 3},
      {"consent code 1 with ad requests is no skip", false, true, true, 1, true, 1, loaded, 2},
      {"first launch with first-open ads on, available at the first check", true, true, true, 0, true, 1,
       loaded, 2},
      {"available at the tenth check", false, true, true, 0, true, 10, loadedAtTenth, 2 + 9 * kFps},
      {"available first at the eleventh check is a failure", false, true, true, 0, true, 11, elevenChecks,
       2 + 10 * kFps},
      {"never available", false, true, true, 0, true, 0, elevenChecks, 2 + 10 * kFps},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    if (!c.firstLaunch) StoreEarlierLaunch(false);
    Launch();
    bridge->remoteBools[GameConstants::RK_SHOW_OPEN_ADS] = c.showOpenAds;
    bridge->remoteBools[GameConstants::RK_SHOW_OPEN_ADS_FIRST_OPEN] = c.showOnFirstOpen;
    bridge->questions["CanRequestAds"] = c.canRequestAds;
    if (c.consentCode != 0) platform::EventBroker::Default().Publish(FinishConsentFlowEvent{c.consentCode});
    int checks = 0;
    onCall = [&](const std::string& call) {  // answers the check being made
      if (call == "IsOpenAppAdsAvailable")
        bridge->questions[call] = c.availableFromCheck != 0 && ++checks >= c.availableFromCheck;
    };
    ASSERT_TRUE(StepUntil("log " + GameConstants::SELECT_MODE_VIEW_NAME));

    EXPECT_EQ(Only({kDont, kLoad, kLoaded, kFailed, kLoadCall, kAsk, kShow}), c.lines);
    const std::string codeLine = "log _finishConsentFlowCode: " + std::to_string(c.consentCode);
    ASSERT_TRUE(Has(codeLine));
    EXPECT_EQ(FirstFrameOf("log " + GameConstants::SELECT_MODE_VIEW_NAME) - FirstFrameOf(codeLine),
              c.goesOnAfter);
    if (c.lines.empty()) {
      EXPECT_EQ(std::count(bridge->reads.begin(), bridge->reads.end(), GameConstants::RK_SHOW_OPEN_ADS), 0);
    }
    // The first check comes with the load request, then one a second; each failed one adds a
    // capped step to the 0.5 the data loaders left.
    const auto askFrames = FramesOf(kAsk);
    const auto askBars = BarAt(kAsk);
    for (std::size_t i = 0; i < askFrames.size(); ++i) {
      EXPECT_EQ(askFrames[i], FirstFrameOf(kLoadCall) + static_cast<std::int64_t>(i) * kFps)
          << "check " << i + 1;
      EXPECT_FLOAT_EQ(askBars[i], std::min(0.5f + 0.1f * static_cast<float>(i), 0.9f)) << "check " << i + 1;
    }
    if (!askFrames.empty()) {
      const std::string outcome = Has(kLoaded) ? kLoaded : kFailed;
      EXPECT_EQ(FirstFrameOf(outcome), askFrames.back());
      EXPECT_FLOAT_EQ(BarAt(outcome).front(), askBars.back()) << "no step after the last check";
    }
  }
}

const std::vector<std::string> kViewNames{GameConstants::SELECT_MODE_VIEW_NAME,
                                          GameConstants::SELECT_GUN_VIEW_NAME, GameConstants::GUN_VIEW_NAME};

TEST_F(FirstLoadingViewTest, ThreeViewsArriveOnePerFrameAndAreRegisteredOnTheMainCanvas) {
  Launch();
  ASSERT_TRUE(StepUntil("log " + kViewNames[2]));
  const std::int64_t first = FirstFrameOf("log " + kViewNames[0]);
  for (std::size_t i = 0; i < kViewNames.size(); ++i) {
    SCOPED_TRACE(kViewNames[i]);
    EXPECT_EQ(FramesOf("log " + kViewNames[i]),
              std::vector<std::int64_t>{first + static_cast<std::int64_t>(i)});
    BaseCustomUIView* view = Views().GetView(kViewNames[i]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Object().Parent(), canvas);
    EXPECT_TRUE(view->IsHidden());
  }
}

// A missing view asset is logged and start-up goes on: the wait for the views gives up after its
// time-out, and the hand-over to the category list copes with what is missing.
TEST_F(FirstLoadingViewTest, MissingViewAssetIsLoggedAndStartUpGoesOnAfterTheTimeOut) {
  struct Case {
    std::string path;
    std::shared_ptr<platform::Asset> storedInstead;
    std::vector<std::string> registered;
    std::string line;
  };
  const std::string kCant = "cant load data from: ";
  // An object without a screen view cannot be registered; it must not stay behind on the canvas.
  const platform::Prefab plainObject = [](platform::SceneObject& root) {
    root.SetName("NoView");
    root.AddComponent<platform::RectTransform>();
  };
  const Case cases[] = {
      {GameConstants::PREFAB_SELECT_MODE,
       std::make_shared<platform::Sprite>("not a view"),
       {kViewNames[1], kViewNames[2]},
       "log " + kCant + GameConstants::PREFAB_SELECT_MODE},
      {GameConstants::PREFAB_SELECT_GUN,
       std::make_shared<platform::PrefabAsset>(GameConstants::PREFAB_SELECT_GUN, plainObject),
       {kViewNames[0], kViewNames[2]},
       "error " + kCant + GameConstants::PREFAB_SELECT_GUN + " (the asset has no screen view)"},
      {GameConstants::PREFAB_GAME_VIEW,
       std::make_shared<platform::PrefabAsset>(GameConstants::PREFAB_GAME_VIEW, nullptr),
       {kViewNames[0], kViewNames[1]},
       "log " + kCant + GameConstants::PREFAB_GAME_VIEW},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    FreshProcess();
    Launch();
    platform::AssetStore::Put(c.path, c.storedInstead);
    const auto arrivals = [&] {
      return Only({"log " + kViewNames[0], "log " + kViewNames[1], "log " + kViewNames[2], c.line}).size();
    };
    ASSERT_TRUE(Rt().StepUntil([&] { return arrivals() == 3; }, 2 * kFps));
    const std::int64_t lastArrival = Rt().Frame();
    EXPECT_EQ(FramesOf(c.line).size(), 1u);
    Frames(1);
    EXPECT_EQ(Rt().GetScene().FindByName("NoView"), nullptr);
    for (const auto& name : c.registered) EXPECT_NE(Views().GetView(name), nullptr) << name;

    // The wait starts in the frame after the last arrival and gives up 10 s later.
    ASSERT_TRUE(StepUntilHideBegins());
    EXPECT_EQ(FramesOf("error Start-up goes on without all three screen views after waiting 10 s"),
              std::vector<std::int64_t>{lastArrival + 1 + 10 * kFps});
    const bool modesMissing = c.path == GameConstants::PREFAB_SELECT_MODE;
    EXPECT_EQ(Has("error The category list is not loaded: " + kViewNames[0]), modesMissing);
    Frames(kFps + 1);
    EXPECT_EQ(Rt().GetScene().FindByName(kLoadingViewName), nullptr);
    if (!modesMissing) {
      EXPECT_EQ(Views().GetView(kViewNames[0])->State(), platform::VisibilityState::Visible);
    }
  }
}

// After failed polls the bar stands at the 0.9 cap; a late loading message takes it past the cap, and
// the closing effect still plays its own values from 0.9.
TEST_F(FirstLoadingViewTest, ClosingEffectPlaysSevenValuesInTheSlowSegmentThenHides) {
  Launch();
  bridge->questions["IsOpenAppAdsAvailable"] = false;
  ASSERT_TRUE(StepUntil("log " + kViewNames[2]));
  const std::int64_t lastArrival = Rt().Frame();
  ASSERT_FLOAT_EQ(bar->Value(), 0.9f);
  platform::EventBroker::Default().Publish(LoadingEvents{LoadingKey::SettingData});
  EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
  const std::size_t beforeEffect = bar->Targets().size();

  ASSERT_TRUE(StepUntilHideBegins());
  const std::int64_t hideBegan = Rt().Frame();
  EXPECT_EQ(FramesOf("call EnableResumeAds"), std::vector<std::int64_t>{hideBegan});
  Frames(2 * kFps);
  ASSERT_EQ(played.size(), beforeEffect + 7) << "1.0 itself is never played";
  const float expected[] = {0.9f, 0.915f, 0.93f, 0.945f, 0.96f, 0.975f, 0.99f};
  // The slow segment runs at most 7 times a second: every 5th frame at 30 frames a second.
  std::int64_t frame = lastArrival + 2;
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(played[beforeEffect + i].second, expected[i]);
    EXPECT_EQ(played[beforeEffect + i].first, frame);
    frame += 5;
  }
  EXPECT_EQ(hideBegan, frame) << "the hide follows the seventh wait";
}

TEST_F(FirstLoadingViewTest, HideHandsOverToTheCategoryListAndRemovesTheLoadingView) {
  struct Case {
    const char* name;
    bool enteredGamePlayBefore;
    bool showCollapsible;
    bool canRequestAds;
    std::vector<std::string> adCalls;
    bool newReloadTimer;
  };
  const Case cases[] = {
      {"never played, no collapsible banner", false, false, true, {"call EnableResumeAds"}, false},
      {"played before, collapsible banner",
       true,
       true,
       true,
       {"call EnableInterAds", "call EnableResumeAds"},
       true},
      {"collapsible banner but no ad requests", false, true, false, {"call EnableResumeAds"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    StoreEarlierLaunch(c.enteredGamePlayBefore);
    Launch();
    bridge->remoteBools["show_collap_ad"] = c.showCollapsible;
    bridge->questions["CanRequestAds"] = c.canRequestAds;
    bridge->remoteInts["time_reload_collap_ad"] = 20;
    // The root's own reload timer runs from the start.
    ::AutoLoadCollapsibleBanner* plain = GameSingleton::Instance().AutoLoadCollapsibleBanner.Get();
    ASSERT_NE(plain, nullptr);
    plain->LoadBanner();
    const std::int64_t plainStarted = Rt().Frame();

    ASSERT_TRUE(StepUntilHideBegins());
    const std::int64_t hideBegan = Rt().Frame();
    EXPECT_EQ(Only({"call EnableInterAds", "call EnableResumeAds"}), c.adCalls);
    EXPECT_EQ(FramesOf("call EnableResumeAds"), std::vector<std::int64_t>{hideBegan});
    EXPECT_TRUE(platform::Application::simulateMouseWithTouches);

    auto* onScene = Rt().GetScene().FindFirst<::AutoLoadCollapsibleBanner>();
    EXPECT_EQ(onScene != nullptr, c.newReloadTimer);
    EXPECT_EQ(GameSingleton::Instance().AutoLoadCollapsibleBanner.Get(), c.newReloadTimer ? onScene : plain);
    EXPECT_EQ(plain->IsRunning(), !c.newReloadTimer) << "a replaced timer stops";
    if (onScene != nullptr) {
      EXPECT_TRUE(onScene->IsRunning());
    }

    BaseCustomUIView* modes = Views().GetView(kViewNames[0]);
    ASSERT_NE(modes, nullptr);
    EXPECT_TRUE(Rt().StepUntil([&] { return modes->IsVisible(); }, kFps));

    // Removed one second after the hide began.
    Frames(static_cast<int>(hideBegan + kFps - 1 - Rt().Frame()));
    EXPECT_NE(Rt().GetScene().FindByName(kLoadingViewName), nullptr);
    Frames(1);
    EXPECT_EQ(Rt().GetScene().FindByName(kLoadingViewName), nullptr);

    // One reload timer only: the banner reloads once, on the timer that is in place.
    Frames(static_cast<int>(hideBegan + 20 * kFps + 1 - Rt().Frame()));
    EXPECT_EQ(FramesOf("call LoadCollapsibleBanner"),
              std::vector<std::int64_t>{(c.newReloadTimer ? hideBegan : plainStarted) + 20 * kFps});
  }
}

}  // namespace
