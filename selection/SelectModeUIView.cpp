/*
 * Announces the category list's showings to analytics and requests an interstitial on online
 * showings after the first.
 */
#include "selection/SelectModeUIView.h"

#include "ads/AdsHelper.h"
#include "ads/AnalyticHelper.h"
#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"

std::string SelectModeUIView::ViewId() const { return GameConstants::SELECT_MODE_VIEW_NAME; }

void SelectModeUIView::OnFirstFrame() {
  CustomViewShowAds::OnFirstFrame();
  _firstTimeCallInterAds = true;
}

void SelectModeUIView::ExtraActionOnVisible() {
  // Leaves before the flag is touched, so an offline first showing does not use up the one showing
  // without an interstitial, and no open event is sent.
  if (ReportIfOffline()) return;
  auto& services = ServiceLocator::Instance();
  if (_firstTimeCallInterAds) {
    _firstTimeCallInterAds = false;
  } else {
    services.Resolve<AdsHelper>().ShowInterAds(GameConstants::DEFAULT_ADS_REQUEST_CODE, nullptr);
  }
  services.Resolve<AnalyticHelper>().OpenViewEvent(GameConstants::SELECT_MODE_VIEW_NAME);
}

void SelectModeUIView::OnBackPressed(const platform::BackKeySignal& signal) {
  (void)signal;
  if (CanBack()) DLog::Log("Nothing to back");
}
