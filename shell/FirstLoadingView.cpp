#include "shell/FirstLoadingView.h"

#include <algorithm>

#include "ads/AnalyticHelper.h"
#include "ads/AutoLoadCollapsibleBanner.h"
#include "catalogue/GunDataController.h"
#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/IDataLoader.h"
#include "foundation/ObservableExt.h"
#include "foundation/ServiceLocator.h"
#include "foundation/SettingController.h"
#include "foundation/TimingHelper.h"
#include "platform/device/Application.h"
#include "platform/data/Assets.h"
#include "platform/core/EngineLog.h"
#include "platform/events/EventBroker.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiTags.h"
#include "shell/BaseCustomUIView.h"
#include "shell/FinishConsentFlowEvent.h"
#include "shell/SimpleViewController.h"
#include "shell/StartScreens.h"

namespace Scipts::CustomViews::FirstLoadingViews {
namespace {
TavroSdk::ITavroBridge& Bridge() { return GameSingleton::Instance().NativeBridge(); }
}  // namespace

void FirstLoadingView::OnEnabled() {
  Component::OnEnabled();
  _compositeDisposable = platform::DisposableGroup();
  auto& broker = platform::EventBroker::Default();
  // Each loading message moves the bar one step, but only GunData sets the flag that
  // WaitUntilReady polls.
  _compositeDisposable.Add(broker.Subscribe<LoadingEvents>([this](const LoadingEvents& e) {
    if (e.key == LoadingKey::GunData) soundStoreLoaded_ = true;
    _currentProgress += _progressStep;  // loading messages are not capped
    PlayProgress(_currentProgress);
  }));
  _compositeDisposable.Add(broker.Subscribe<FinishConsentFlowEvent>(
      [this](const FinishConsentFlowEvent& e) { _finishConsentFlowCode = e.ReasonCode; }));
}

void FirstLoadingView::OnDisabled() {
  Component::OnDisabled();
  _compositeDisposable.Clear();
}

void FirstLoadingView::OnFirstFrame() {
  Component::OnFirstFrame();
  _viewRef = Object().GetComponent<platform::ViewContainer>();
  // Attached before _Start is launched, because the hand-over to the category list hangs on this
  // event.
  if (_viewRef != nullptr) _viewRef->onHideBegin.AddListener([this] { OnLoaderHide(); });
  ServiceLocator::Instance().Resolve<AnalyticHelper>().OpenViewEvent(GameConstants::FIRST_VIEW_NAME);
  RunOnGlobal(_Start());
}

void FirstLoadingView::OnDestroyed() {
  Component::OnDestroyed();
  // Ends the sequences still running; moved out first, as their ends may call back into this view.
  std::vector<platform::OwnedSequence> ending = std::move(running_);
  ending.clear();
  // A request still open could otherwise deliver its asset to OnViewArrived after this component
  // is gone.
  for (auto& request : viewRequests_) request.Dispose();
}

// Starts a sequence, keeps its ownership in running_ and returns a handle that a parent sequence
// can wait on. Finished entries are swept out at each call, so the list does not grow with every
// step.
platform::SequenceHandle FirstLoadingView::RunOnGlobal(platform::Sequence sequence,
                                                       platform::Segment segment) {
  std::erase_if(running_, [](const platform::OwnedSequence& owned) { return !owned.IsRunning(); });
  running_.push_back(platform::SequenceScheduler::Global().RunOwned(std::move(sequence), segment));
  return running_.back().Handle();
}

void FirstLoadingView::PlayProgress(float value) {
  if (loadingProgressor != nullptr) loadingProgressor->PlayTo(value);
}

void FirstLoadingView::IncreaseProgress() {
  // The cap leaves the rest of the bar to the closing effect, which starts at 0.9: from 0.85, a
  // step of 0.1 gives 0.9 and not 0.95.
  _currentProgress = std::min(_currentProgress + _progressStep, 0.9f);
  PlayProgress(_currentProgress);
}

platform::Sequence FirstLoadingView::_Start() {
  _progressStep = 0.1f;
  _currentProgress = 0;
  co_yield platform::Wait::UntilDone(RunOnGlobal(WaitConsentFlow()));
  IncreaseProgress();
  co_yield platform::kNextFrame;
  co_yield platform::Wait::UntilDone(RunOnGlobal(LoadDatas()));
  co_yield platform::Wait::UntilDone(RunOnGlobal(WaitOpenAdsLoaded()));
  ShowOpenAds();
  co_yield platform::Wait::UntilDone(RunOnGlobal(LoadViews()));
  // The category list is shown when the loading view hides, so the views and the sound store must
  // be in by then; a missing view asset must not hold start-up forever.
  co_yield platform::Wait::UntilDone(RunOnGlobal(WaitUntilReady()));
  // Nothing waits for this last sequence; _Start ends while it runs.
  RunOnGlobal(_LoadingEffect(), platform::Segment::SlowUpdate);
}

// Looks once a second and returns as soon as the flow is finished or the device is offline, so a
// missing network cannot hold start-up here.
platform::Sequence FirstLoadingView::WaitConsentFlow() {
  auto& bridge = Bridge();
  while (!bridge.IsConsentFlowFinish() && bridge.IsOnline()) co_yield 1.0;
}

// The two loaders run one after the other, each followed by a step of the bar. With no loading
// messages in between, it goes from 0.1 to 0.2 and then 0.3.
platform::Sequence FirstLoadingView::LoadDatas() {
  auto& services = ServiceLocator::Instance();
  co_yield platform::Wait::UntilDone(RunOnGlobal(services.Resolve<SettingController>().Start()));
  IncreaseProgress();
  co_yield platform::Wait::UntilDone(RunOnGlobal(services.Resolve<GunDataController>().Start()));
  IncreaseProgress();
  co_yield platform::kNextFrame;
}

// The early exits leave _openAdsLoaded false, and ShowOpenAds then shows nothing.
platform::Sequence FirstLoadingView::WaitOpenAdsLoaded() {
  co_yield 0.1;
  DLog::Log("_finishConsentFlowCode: " + std::to_string(_finishConsentFlowCode));
  auto& bridge = Bridge();
  const auto& settings = ServiceLocator::Instance().Resolve<SettingController>();
  if (!bridge.CanRequestAds() && _finishConsentFlowCode == 1) {
    co_yield platform::kNextFrame;
    co_return;
  }
  if (!bridge.GetRemoteConfigBoolValue(GameConstants::RK_SHOW_OPEN_ADS)) {
    DLog::Log("Dont show open ads");
    co_yield platform::kNextFrame;
    co_return;
  }
  if (settings.OpenCount() == 1 &&
      !bridge.GetRemoteConfigBoolValue(GameConstants::RK_SHOW_OPEN_ADS_FIRST_OPEN)) {
    DLog::Log("Dont show open ads");
    co_yield platform::kNextFrame;
    co_return;
  }
  // Allows ten waits of one second. An advertisement that is there after the third wait ends the
  // loop with 7 left and counts as loaded; ten waits leave 0 and count as failed.
  int remaining = 10;
  DLog::Log("Load Open Ads");
  bridge.LoadOpenAppAds();
  // Asked again after the tenth wait, but that last answer is not used.
  while (!bridge.IsOpenAppAdsAvailable() && remaining > 0) {
    co_yield 1.0;
    --remaining;
    IncreaseProgress();
  }
  if (remaining > 0) {
    DLog::Log("Open Ads Loaded!");
    _openAdsLoaded = true;
  } else {
    DLog::Log("Open Ads Load Failed");
    _openAdsLoaded = false;
  }
}

void FirstLoadingView::ShowOpenAds() {
  auto& bridge = Bridge();
  const auto& settings = ServiceLocator::Instance().Resolve<SettingController>();
  if (!bridge.CanRequestAds() && _finishConsentFlowCode == 1) return;
  if (!bridge.GetRemoteConfigBoolValue(GameConstants::RK_SHOW_OPEN_ADS) || !_openAdsLoaded) return;
  if (settings.OpenCount() == 1 &&
      !bridge.GetRemoteConfigBoolValue(GameConstants::RK_SHOW_OPEN_ADS_FIRST_OPEN))
    return;
  // The call is not waited for: _Start goes on to load the views straight after it.
  bridge.ShowOpenAppAds();
}

platform::Sequence FirstLoadingView::LoadViews() {
  for (const StartScreen& screen : kStartScreens) {
    const std::string& path = screen.prefab;
    platform::Observer<std::shared_ptr<platform::PrefabAsset>> arrival{
        [this, path](std::shared_ptr<platform::PrefabAsset> asset) {
          OnViewArrived(path, asset != nullptr, asset ? &asset->GetPrefab() : nullptr);
        },
        nullptr, nullptr};
    const auto request = platform::Observable<std::shared_ptr<platform::PrefabAsset>>::FromRoutine(
        [path](platform::Observer<std::shared_ptr<platform::PrefabAsset>> observer) {
          return ObservableExt::LoadResourceAsync<platform::PrefabAsset>(path, std::move(observer), nullptr);
        });
    viewRequests_.push_back(request.DeliverOnMainThread().Subscribe(arrival));
    co_yield platform::kNextFrame;
  }
}

// Turns a loaded asset into a registered screen. The count rises only after registration, so a
// missing asset, or one without a screen view, keeps it below 3 and WaitUntilReady runs to its
// deadline.
void FirstLoadingView::OnViewArrived(const std::string& path, bool arrived, const platform::Prefab* prefab) {
  if (!arrived || prefab == nullptr || !*prefab) {
    platform::EngineLog::Info("cant load data from: " + path);
    return;
  }
  platform::SceneObject* canvas = platform::UiTags::Find(GameConstants::TAG_UI, GameConstants::TAG_NAME_MAIN);
  auto& object = Object().GetScene().Instantiate(*prefab, canvas);
  if (auto* transform = object.GetComponent<platform::Transform>()) {
    transform->localPosition = {0, 0, 0};
    transform->ResetRotation();  // the asset keeps its own scale
  }
  auto* view = object.GetComponent<BaseCustomUIView>();
  if (view == nullptr) {
    platform::EngineLog::Error("cant load data from: " + path + " (the asset has no screen view)");
    // The instance is already under the canvas, so it is removed rather than left there
    // unregistered.
    Object().GetScene().Destroy(object);
    return;
  }
  // OnLoaderHide later asks for the category list by SELECT_MODE_VIEW_NAME, so that view's id has
  // to match the constant.
  ServiceLocator::Instance().Resolve<SimpleViewController>().ViewRegister(view->ViewId(), view);
  ++viewsRegistered_;
  platform::EngineLog::Info(object.Name());
  IncreaseProgress();
}

platform::Sequence FirstLoadingView::WaitUntilReady() {
  const double deadline = platform::Runtime::Current().Now() + readyTimeoutSeconds;
  const int screens = static_cast<int>(kStartScreens.size());
  while (viewsRegistered_ < screens || !soundStoreLoaded_) {
    if (platform::Runtime::Current().Now() + 1e-9 >= deadline) {
      platform::EngineLog::Error(
          "Start-up goes on without " +
          std::string(viewsRegistered_ < screens ? "all three screen views" : "the sound store") +
          " after waiting " + std::to_string(static_cast<int>(readyTimeoutSeconds)) + " s");
      co_return;
    }
    co_yield platform::kNextFrame;
  }
}

// Plays 0.9, 0.915 and so on up to 0.99, seven values with a pause after each. The next sum,
// 1.005, fails the test and ends the loop, and the hide then starts the hand-over.
platform::Sequence FirstLoadingView::_LoadingEffect() {
  float value = 0.9f;
  for (;;) {
    PlayProgress(value);
    co_yield 0.05;
    value += 0.015f;
    if (!(value < 1.0f)) break;
  }
  if (_viewRef != nullptr) _viewRef->Hide();
}

void FirstLoadingView::OnLoaderHide() {
  auto& services = ServiceLocator::Instance();
  auto& bridge = Bridge();
  if (services.Resolve<SettingController>().IsFirstIntoGamePlay()) bridge.EnableInterAds();
  bridge.EnableResumeAds();
  if (auto* modes = services.Resolve<SimpleViewController>().GetView(GameConstants::SELECT_MODE_VIEW_NAME)) {
    modes->Show();
  } else {
    platform::EngineLog::Error("The category list is not loaded: " + GameConstants::SELECT_MODE_VIEW_NAME);
  }
  // Destruction comes a second after the hide begins. The object may be gone by then, so the
  // delayed call holds a reference it can test.
  platform::Ref<platform::SceneObject> loadingObject = &Object();
  Scipts::Common::TimingHelper::WaitThenInvoke(1.0f, [loadingObject] {
    if (auto* object = loadingObject.Get()) object->GetScene().Destroy(*object);
  });
  if (bridge.GetRemoteConfigBoolValue("show_collap_ad") && bridge.CanRequestAds()) {
    auto& root = GameSingleton::Instance();
    // The earlier loader is stopped before its pointer is replaced, as it could not be reached
    // through the root afterwards.
    if (root.AutoLoadCollapsibleBanner != nullptr) root.AutoLoadCollapsibleBanner->Stop();
    // The banner gets an object of its own, so it outlives the loading object destroyed a second
    // later.
    auto& banner = Object().GetScene().CreateObject().AddComponent<AutoLoadCollapsibleBanner>();
    banner.LoadBanner();
    root.AutoLoadCollapsibleBanner = &banner;
  }
  platform::Application::simulateMouseWithTouches = true;
}

}  // namespace Scipts::CustomViews::FirstLoadingViews
