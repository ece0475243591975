/*
 * Extends the end of a view's show: the base reports it to the view controller, then the network
 * is checked, and an online device goes on to the interstitial.
 */
#include "shell/CustomViewShowAds.h"

#include "ads/AdsHelper.h"
#include "bridge/SdkMessages.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "platform/events/MessageHub.h"

int CustomViewShowAds::InterAdsCode() const { return GameConstants::DEFAULT_ADS_REQUEST_CODE; }

bool CustomViewShowAds::ReportIfOffline() {
  if (GameSingleton::Instance().NativeBridge().IsOnline()) return false;
  TavroSdk::Models::NetworkStateEvent offline(this);
  offline.isAvailable = false;
  ServiceLocator::Instance().Resolve<platform::MessageHub>().Publish(offline);
  return true;
}

void CustomViewShowAds::ExtraActionOnVisible() {
  BaseCustomUIView::ExtraActionOnVisible();
  if (ReportIfOffline()) return;
  // Both calls are virtual, so a screen can decline the advertisement or ask with its own code.
  if (AutoShowInter()) ServiceLocator::Instance().Resolve<AdsHelper>().ShowInterAds(InterAdsCode(), nullptr);
}
