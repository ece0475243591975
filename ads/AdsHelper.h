// The advertisement placement service: requests by code with their completion actions, the rectangle
// and banner placements with the collapsible banner, and the placements around app-open advertisements.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "bridge/SdkMessages.h"
#include "platform/events/Disposable.h"
#include "platform/events/MessageHub.h"

class AdsHelper {
 public:
  enum class AdPosition : int { CENTER = 0, TOP_CENTER = 1, BOT_CENTER = 2 };

  // Subscribes to the completion messages on the hub and the app-open messages on the broker.
  AdsHelper();
  ~AdsHelper();
  AdsHelper(const AdsHelper&) = delete;
  AdsHelper& operator=(const AdsHelper&) = delete;

  // An absent action keeps an action stored earlier under the same code.
  void ShowInterAds(int requestCode, std::function<void()> onFinishAction);
  // The action runs only when a reward with this code is reported; with no video the user is told.
  void ShowVideoAds(int requestCode, std::function<void()> onFinishAction);
  // Takes down whatever was up, then shows the rectangle (or the banner in its place, type 2).
  void ShowRectAds(int position);
  void HideRectAds();
  void ShowBanner();
  void HideBanner();
  // Restores what a closing popup covered: the banner, or else the rectangle at the usual position.
  void ShowCacheAds(bool isShowingBanner);
  // Releases the subscriptions; the root calls it when it is destroyed.
  void OnDestroy();

  bool IsBannerShowing = false;

 private:
  void StoreAction(int requestCode, std::function<void()> onFinishAction);
  void Complete(int requestCode);
  void ShowAdsUnavailable();
  void OnInterAdsCallback(const TavroSdk::Models::InterAdsCallback& message);
  void OnVideoAdsCallback(const TavroSdk::Models::VideoAdsCallback& message);
  void OnAOADisplayed(const TavroSdk::Models::AOADisplayedEvent& message);
  void OnAOAHidden(const TavroSdk::Models::AOAHiddenEvent& message);

  std::map<int, std::function<void()>> requestIdToAction;
  std::vector<platform::HubSubscriptionToken> _subscriptionTokens;
  platform::DisposableGroup _compositeDisposable;
  int _currentAdsShowing = 0;  // 0 nothing remembered, 1 banner was up, 2 banner was not up
  int _numShowBanner = 0;
};
