#include "foundation/GameSingleton.h"

#include <algorithm>
#include <iterator>

#include "ads/AdsHelper.h"
#include "ads/AnalyticHelper.h"
#include "ads/AndroidNotificationHelper.h"
#include "bridge/AndroidBridge.h"
#include "catalogue/BackgroundDataController.h"
#include "catalogue/GunDataController.h"
#include "foundation/CustomRandom.h"
#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "foundation/SettingController.h"
#include "platform/core/EngineLog.h"
#include "platform/device/Application.h"
#include "platform/events/MessageHub.h"
#include "shell/SimpleViewController.h"

namespace {
GameSingleton::BridgeFactory& Factory() {
  static GameSingleton::BridgeFactory factory;
  return factory;
}
}  // namespace

void GameSingleton::SetBridgeFactory(BridgeFactory factory) { Factory() = std::move(factory); }

void GameSingleton::OnCreated() {
  PersistentSingleton::OnCreated();
  if (!IsTheInstance()) return;  // a duplicate only destroys its own object

  DLog::enableLogInfo = GameConstants::SHOW_LOG;
  DLog::enableLogWarning = GameConstants::SHOW_LOG;
  DLog::enableLogError = GameConstants::SHOW_LOG;
  platform::EngineLog::Info("Hahahha InitServices 11111111");

  // An Android build sets no factory and always gets the Android bridge.
  nativeBridge = Factory() ? Factory()() : std::make_unique<TavroSdk::AndroidBridge>();

  // Each service is built just before its registration, so its constructor can resolve the earlier ones.
  auto& registry = ServiceLocator::Instance();
  registry.Register<platform::MessageHub>(std::make_shared<platform::MessageHub>());
  registry.Register<IRandomService>(std::make_shared<CustomRandom>());
  registry.Register<AnalyticHelper>(std::make_shared<AnalyticHelper>());
  registry.Register<SettingController>(std::make_shared<SettingController>());
  registry.Register<BackgroundDataController>(std::make_shared<BackgroundDataController>());
  registry.Register<GunDataController>(std::make_shared<GunDataController>());
  registry.Register<SimpleViewController>(std::make_shared<SimpleViewController>());
  registry.Register<AdsHelper>(std::make_shared<AdsHelper>());
  registry.Register<AndroidNotificationHelper>(std::make_shared<AndroidNotificationHelper>());
  servicesBuilt_ = true;

  platform::EngineLog::Info("Hahahha InitServices");

  _screenSizeCache = {platform::Display::Width(), platform::Display::Height()};
  _screenRatioCache =
      static_cast<float>(_screenSizeCache.first) / static_cast<float>(_screenSizeCache.second);

  plainReloadTimer_ = std::make_unique<::AutoLoadCollapsibleBanner>();
  AutoLoadCollapsibleBanner = plainReloadTimer_.get();
}

void GameSingleton::OnDestroyed() {
  PersistentSingleton::OnDestroyed();
  // The cool-down sequence writes into this object when it ends, so it must not outlive it. Its
  // scheduler may be gone already (the runtime's end), and then the sequence is too.
  if (platform::SequenceScheduler* scheduler = coolDownScheduler_.Get()) scheduler->Kill(_coroutineHandle);
  auto& registry = ServiceLocator::Instance();
  if (servicesBuilt_ && registry.IsRegistered<AdsHelper>()) registry.Resolve<AdsHelper>().OnDestroy();
}

void GameSingleton::IsShowCollapsibleIntervalF() {
  if (IsShowCollapsibleInterval) return;
  collapsibleInterval = NativeBridge().GetRemoteConfigIntValue("collaps_interval");
  auto& scheduler = platform::SequenceScheduler::Global();
  coolDownScheduler_ = &scheduler;
  // While the flag stays clear (collapsible banners off) every banner showing comes here; a timer
  // left running would pile up and later clear the flag in the middle of a real cool-down.
  scheduler.Kill(_coroutineHandle);
  _coroutineHandle = scheduler.Run(DelayCollapsibleInterval(collapsibleInterval));
}

void GameSingleton::ResetCollapsibleInterval() {
  IsShowCollapsibleInterval = true;
  auto& scheduler = platform::SequenceScheduler::Global();
  scheduler.Kill(_coroutineHandle);
  coolDownScheduler_ = &scheduler;
  _coroutineHandle = scheduler.Run(DelayCollapsibleInterval(collapsibleInterval));
}

platform::Sequence GameSingleton::DelayCollapsibleInterval(int time) {
  co_yield static_cast<double>(static_cast<float>(time));
  IsShowCollapsibleInterval = false;
}

void GameSingleton::AddAdsNativeView(AdsNativeView* adsNativeView) {
  StackOfAdsNativeViews.emplace_back(adsNativeView);
  // Deactivate every slot in the stack, the new one included; then the top comes back alone.
  for (const auto& entry : StackOfAdsNativeViews)
    if (AdsNativeView* view = entry.Get()) view->Object().SetActive(false);
  ActiveNativeViewTop();
}

void GameSingleton::ActiveNativeViewTop() {
  AdsNativeView* top = StackOfAdsNativeViews.back().Get();
  if (top == nullptr) return;
  top->Object().SetActive(true);
  top->Init();
  top->SetActive(true);
  top->TryToShowAds();
}

void GameSingleton::RemoveAdsNativeView(AdsNativeView* adsNativeView) {
  const auto highest = std::find_if(
      StackOfAdsNativeViews.rbegin(), StackOfAdsNativeViews.rend(),
      [adsNativeView](const platform::Ref<AdsNativeView>& entry) { return entry.Get() == adsNativeView; });
  if (highest == StackOfAdsNativeViews.rend()) return;
  const bool wasTop = highest == StackOfAdsNativeViews.rbegin();
  StackOfAdsNativeViews.erase(std::next(highest).base());
  if (!wasTop) return;  // the slot on top stays as it is
  if (adsNativeView != nullptr) adsNativeView->Object().SetActive(false);
  if (!StackOfAdsNativeViews.empty()) ActiveNativeViewTop();
}

void GameSingleton::CleanNativeAdsStack() { StackOfAdsNativeViews.clear(); }
