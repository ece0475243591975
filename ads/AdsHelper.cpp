/*
 * Runs the app's advertisement placements through the native bridge. A full-screen request stores
 * its completion action under a code, and the action runs when a hub message brings that code
 * back. Banner and rectangle share the screen, so showing a rectangle first hides both. App-open
 * messages from the broker hide the placements while such an advertisement is up, after noting
 * whether a banner was showing.
 */
#include "ads/AdsHelper.h"

#include <string>
#include <utility>

#include "ads/AutoLoadCollapsibleBanner.h"
#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/EngineLog.h"
#include "platform/events/EventBroker.h"
#include "platform/ui/PopupDatabase.h"
#include "shell/BehavioursOnShow.h"
#include "shell/CommonMessagePopup.h"
#include "shell/PopupStackRegistry.h"

namespace {
// The rectangle type for which the banner is used; ShowRectAds and HideRectAds must both test it,
// so that what one shows the other hides.
constexpr int kBannerInRectangle = 2;

TavroSdk::ITavroBridge& Bridge() { return GameSingleton::Instance().NativeBridge(); }
}  // namespace

AdsHelper::AdsHelper() {
  // The message hub must be registered with the service locator before this object is made.
  auto& hub = ServiceLocator::Instance().Resolve<platform::MessageHub>();
  _subscriptionTokens.push_back(hub.Subscribe<TavroSdk::Models::VideoAdsCallback>(
      [this](const TavroSdk::Models::VideoAdsCallback& m) { OnVideoAdsCallback(m); }));
  _subscriptionTokens.push_back(hub.Subscribe<TavroSdk::Models::InterAdsCallback>(
      [this](const TavroSdk::Models::InterAdsCallback& m) { OnInterAdsCallback(m); }));
  auto& broker = platform::EventBroker::Default();
  _compositeDisposable.Add(broker.Subscribe<TavroSdk::Models::AOADisplayedEvent>(
      [this](const TavroSdk::Models::AOADisplayedEvent& m) { OnAOADisplayed(m); }));
  _compositeDisposable.Add(broker.Subscribe<TavroSdk::Models::AOAHiddenEvent>(
      [this](const TavroSdk::Models::AOAHiddenEvent& m) { OnAOAHidden(m); }));
}

// The handlers point at this object: no message may reach it once it is gone.
AdsHelper::~AdsHelper() { OnDestroy(); }

// Can run twice, once from the root and again from the destructor, so disposing has to tolerate
// repetition.
void AdsHelper::OnDestroy() {
  _compositeDisposable.Dispose();
  for (auto& token : _subscriptionTokens) token.Dispose();
}

// A new action replaces the one waiting under the same code; an empty one is dropped, so the map
// never holds an action that cannot be called.
void AdsHelper::StoreAction(int requestCode, std::function<void()> onFinishAction) {
  if (onFinishAction) requestIdToAction.insert_or_assign(requestCode, std::move(onFinishAction));
}

void AdsHelper::ShowInterAds(int requestCode, std::function<void()> onFinishAction) {
  // With advertisements off nothing is stored or logged, and the completion action does not run.
  if (GameConstants::ADS_OFF) return;
  DLog::Log(std::string("Show Inter"));
  StoreAction(requestCode, std::move(onFinishAction));
  // Logged before availability is tested, so the event counts requests, not showings.
  Bridge().LogEvent(GameConstants::EVENT_INTER_AD_ELIGIBLE, platform::StringMap{});
  if (Bridge().IsInterAdsAvailable()) Bridge().ShowInterAds(requestCode);
}

void AdsHelper::ShowVideoAds(int requestCode, std::function<void()> onFinishAction) {
  if (GameConstants::ADS_OFF) return;
  DLog::Log(std::string("Show Video Reward"));
  // Stored before the bridge is asked to show anything, so a completion that arrives quickly still
  // finds its action.
  StoreAction(requestCode, std::move(onFinishAction));
  Bridge().LogEvent(GameConstants::EVENT_REWARD_AD_ELIGIBLE, platform::StringMap{});
  if (Bridge().IsVideoRewardAvailable()) {
    Bridge().ShowVideoAds(std::nullopt, requestCode);
    return;
  }
  ShowAdsUnavailable();
}

void AdsHelper::ShowAdsUnavailable() {
  platform::Ref<platform::PopupContainer> popup =
      platform::PopupDatabase::Fetch(GameConstants::COMMON_POPUP_NAME);
  // The texts are set before the popup joins the stack.
  if (popup)
    if (auto* message = popup->Object().GetComponent<CommonMessagePopup>()) {
      message->SetTitleTermKey(GameConstants::ADS_UNAVAIL_TITLE_TEXT);
      message->SetMessageTermKey(GameConstants::ADS_UNAVAIL_MESSAGE_TEXT);
    }
  PopupStackRegistry::AddPopupToStack(popup, KeepCurrent(), PopupStackRegistry::kDefaultSortingOrder,
                                      PopupStackRegistry::kDefaultCategory);
}

// Runs an action at most once per stored request. If code 7 is reported twice, the first report
// takes the action out and the second finds nothing; an unknown code is ignored too.
void AdsHelper::Complete(int requestCode) {
  const auto it = requestIdToAction.find(requestCode);
  if (it == requestIdToAction.end()) return;
  // Out of the map before it runs: the action may itself store a new one under the same code.
  std::function<void()> action = std::move(it->second);
  requestIdToAction.erase(it);
  if (action) action();
}

void AdsHelper::OnInterAdsCallback(const TavroSdk::Models::InterAdsCallback& message) {
  Complete(message.code);
}

void AdsHelper::OnVideoAdsCallback(const TavroSdk::Models::VideoAdsCallback& message) {
  Complete(message.requestCode);
}

void AdsHelper::ShowRectAds(int position) {
  const int type = Bridge().GetRectAdType();
  platform::EngineLog::Info("type ads : " + std::to_string(type));
  // Both hides come before either showing, so the new placement replaces the old one. The order
  // matters for type 2, where HideRectAds itself hides the banner and would take down one shown
  // earlier.
  HideBanner();
  HideRectAds();
  if (type == kBannerInRectangle) {
    ShowBanner();
  } else {
    Bridge().ShowRECTAds(position);
  }
}

void AdsHelper::HideRectAds() {
  DLog::Log(std::string("HideRectAds"));
  if (Bridge().GetRectAdType() == kBannerInRectangle) {
    HideBanner();
  } else {
    Bridge().HideRECTAds();
  }
}

void AdsHelper::HideBanner() {
  IsBannerShowing = false;
  Bridge().HideBanner();
}

void AdsHelper::ShowBanner() {
  // Counts showings over this object's life, including those made in place of a rectangle.
  _numShowBanner += 1;
  DLog::Log(std::string("ShowBanner"), platform::Color{0, 1, 0, 1});
  IsBannerShowing = true;
  GameSingleton& root = GameSingleton::Instance();
  root.NativeBridge().ShowBanner();

  root.IsShowCollapsibleIntervalF();
  // While the interval flag is set, the plain banner is all that is shown.
  if (root.IsShowCollapsibleInterval) return;
  if (!root.NativeBridge().GetRemoteConfigBoolValue("show_collap_ad")) return;
  // The first showing of the process never loads one.
  if (_numShowBanner >= 2) root.NativeBridge().LoadCollapsibleBanner();
  // Set on the first showing as well, although no collapsible banner was loaded then; the timer is
  // restarted with it.
  root.IsShowCollapsibleInterval = true;
  if (::AutoLoadCollapsibleBanner* timer = root.AutoLoadCollapsibleBanner.Get())
    timer->ResetReloadBannerCollapsible();
}

void AdsHelper::ShowCacheAds(bool isShowingBanner) {
  if (isShowingBanner) {
    ShowBanner();
  } else {
    ShowRectAds(GameConstants::MREC_OTHER_POS);
  }
}

void AdsHelper::OnAOADisplayed(const TavroSdk::Models::AOADisplayedEvent&) {
  // Must be read before HideBanner, which clears IsBannerShowing; afterwards the value would be 2
  // every time.
  _currentAdsShowing = IsBannerShowing ? 1 : 2;
  HideBanner();
  HideRectAds();
}

void AdsHelper::OnAOAHidden(const TavroSdk::Models::AOAHiddenEvent&) {
  if (_currentAdsShowing == 1) ShowBanner();
  ShowRectAds(GameConstants::MREC_OTHER_POS);
  _currentAdsShowing = 0;
}
