#include "selection/SelectModeUIView.h"

#include "ads/AdsHelper.h"
#include "ads/AnalyticHelper.h"
#include "bridge/SdkMessages.h"
#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "platform/MessageHub.h"

std::string SelectModeUIView::ViewId() const { return GameConstants::SELECT_MODE_VIEW_NAME; }

void SelectModeUIView::OnFirstFrame() {
  CustomViewShowAds::OnFirstFrame();
  _firstTimeCallInterAds = true;
}

void SelectModeUIView::ExtraActionOnVisible() {
  auto& services = ServiceLocator::Instance();
  if (!GameSingleton::Instance().NativeBridge().IsOnline()) {
    TavroSdk::Models::NetworkStateEvent offline(this);
    offline.isAvailable = false;
    services.Resolve<platform::MessageHub>().Publish(offline);
    return;
  }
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
