/*
 * Wires the container's show and hide events and the two buttons on the first frame, then works
 * from those events. Showing publishes the opening event and turns on the advertisement
 * placements, keeping the result of CaptureBannerThenShowRect in isShowingBanner; hiding hands
 * that value back to RestoreCoveredAds. A star choice changes only _star and the images, until
 * OnConfirm reads it.
 */
#include "shell/RatePopup.h"

#include "ads/AnalyticHelper.h"
#include "foundation/DLog.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/EngineLog.h"
#include "platform/events/EventBroker.h"
#include "shell/OpenRatepopupEvent.h"
#include "shell/PopupAdsHooks.h"

namespace {
constexpr int kLeastStarsForTheDialog = 3;
}  // namespace

void RatePopup::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  _refPopup = Object().GetComponent<platform::PopupContainer>();
  if (_refPopup != nullptr) {
    _refPopup->onShowBegin.AddListener([this] { OnShow(); });
    _refPopup->onShowBegin.AddListener([this] { ActionOnShow(); });
    _refPopup->onHideBegin.AddListener([this] { ActionOnHide(); });
  }
  if (noButton != nullptr) noButton->onPointerUp.AddListener([this] { Hide(); });
  if (yesButton != nullptr) yesButton->onPointerUp.AddListener([this] { OnYes(); });
}

void RatePopup::OnClickStar(int star) {
  _star = star;
  // The cast keeps the comparison signed. With six entries and star 3, entries 0 to 3 turn on and
  // 4 and 5 turn off, so a lower second choice also clears images.
  for (std::size_t i = 0; i < starObjects.size(); ++i)
    if (starObjects[i] != nullptr) starObjects[i]->SetActive(static_cast<long long>(i) <= star);
}

void RatePopup::OnConfirm() {
  ServiceLocator::Instance().Resolve<AnalyticHelper>().RateGameEvent(_star);
  // The report above goes out for low choices too: 2 stops here, 3 goes on to the dialog.
  if (_star < kLeastStarsForTheDialog) {
    DLog::Log(std::string("~~~~~~~~~~~~~"));
    return;
  }
  platform::EngineLog::Info("");
  GameSingleton::Instance().NativeBridge().OpenRatePopup();
}

void RatePopup::OnShow() {
  platform::EventBroker::Default().Publish(OpenRatepopupEvent{});
  ShowNativeView();
}

// The yes button neither looks at the stars nor reports them.
void RatePopup::OnYes() {
  GameSingleton::Instance().NativeBridge().OpenRatePopup();
  Hide();
}

void RatePopup::Hide() {
  if (_refPopup != nullptr) _refPopup->Hide();
}

void RatePopup::ActionOnShow() { isShowingBanner = PopupAdsHooks::CaptureBannerThenShowRect(); }

void RatePopup::ActionOnHide() {
  PopupAdsHooks::RestoreCoveredAds(isShowingBanner);
  HideNativeView();
}

void RatePopup::ShowNativeView() { PopupAdsHooks::ShowNativeView(nativeView); }

void RatePopup::HideNativeView() { PopupAdsHooks::HideNativeView(nativeView); }
