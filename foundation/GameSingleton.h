// The composition root: created with the start scene, it builds the bridge and every service in one
// fixed order and holds what the screens share (bridge, scheduler instance, screen size, the
// collapsible-banner cool-down and the stack of native advertisement views).
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ads/AdsNativeView.h"
#include "ads/AutoLoadCollapsibleBanner.h"
#include "bridge/ITavroBridge.h"
#include "foundation/PersistentSingleton.h"
#include "platform/core/SequenceScheduler.h"

class GameSingleton : public TavroSdk::PersistentSingleton<GameSingleton> {
 public:
  using BridgeFactory = std::function<std::unique_ptr<TavroSdk::ITavroBridge>()>;

  // Makes the root's bridge at creation. The player picks the desktop or the Android bridge here.
  static void SetBridgeFactory(BridgeFactory factory);

  // Scene data: the scheduler instance the start scene provides; set before creation.
  void AssignSceneData(platform::SequenceScheduler* timingInstance) { timing = timingInstance; }

  TavroSdk::ITavroBridge& NativeBridge() const { return *nativeBridge; }
  // Null when the start scene provided no scheduler instance.
  platform::SequenceScheduler* GameTiming() const { return timing; }
  // Where the screens run their sequences: the scene's instance, or the global scheduler standing in
  // where the start scene provided none.
  platform::SequenceScheduler& TimingOrGlobal() const {
    return timing != nullptr ? *timing : platform::SequenceScheduler::Global();
  }
  int ScreenWidth() const { return _screenSizeCache.first; }
  int ScreenHeight() const { return _screenSizeCache.second; }
  float ScreenRatio() const { return _screenRatioCache; }

  // Starts the collapsible-banner cool-down unless it runs already (reads "collaps_interval").
  void IsShowCollapsibleIntervalF();
  // Restarts the cool-down with the remembered length.
  void ResetCollapsibleInterval();

  // The stack of native slots: only the top one is active. A popup's slot joins it on top as the
  // popup shows and leaves it, wherever it lies, as that popup hides: the settings popup's as it
  // finishes hiding, the language, rating and alert popups' as they begin to. So a popup reopened
  // while its earlier one still closes keeps its own slot; the rest stay in order.
  void AddAdsNativeView(AdsNativeView* adsNativeView);
  // Takes this slot's highest entry off; when it was the top, the slot under it shows. A slot that is
  // not in the stack changes nothing.
  void RemoveAdsNativeView(AdsNativeView* adsNativeView);
  void CleanNativeAdsStack();

  bool IsShowCollapsibleInterval = false;
  // The collapsible-banner reload timer. At first a plain one that the root owns; the first-loading
  // flow may put one that lives on a scene object in its place (and stop this one first).
  platform::Ref<::AutoLoadCollapsibleBanner> AutoLoadCollapsibleBanner;
  std::vector<platform::Ref<AdsNativeView>> StackOfAdsNativeViews;  // bottom first

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  platform::Sequence DelayCollapsibleInterval(int time);
  void ActiveNativeViewTop();

  platform::SequenceScheduler* timing = nullptr;
  std::unique_ptr<TavroSdk::ITavroBridge> nativeBridge;
  std::pair<int, int> _screenSizeCache{0, 0};
  float _screenRatioCache = 0;
  int collapsibleInterval = 0;
  platform::SequenceHandle _coroutineHandle;
  platform::Ref<platform::SequenceScheduler> coolDownScheduler_;  // the one _coroutineHandle runs on
  std::unique_ptr<::AutoLoadCollapsibleBanner> plainReloadTimer_;
  bool servicesBuilt_ = false;  // only the live root built them, and only it releases them
};
