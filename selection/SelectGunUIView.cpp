/*
 * Identifies the sound list's view to the shell, reports its openings to analytics and handles the
 * back key by showing the category list and hiding itself at once.
 */
#include "selection/SelectGunUIView.h"

#include "ads/AnalyticHelper.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "shell/SimpleViewController.h"

std::string SelectGunUIView::ViewId() const { return GameConstants::SELECT_GUN_VIEW_NAME; }

int SelectGunUIView::InterAdsCode() const {
  const auto& views = ServiceLocator::Instance().Resolve<SimpleViewController>();
  // The code follows the last view name held by the view controller: the category list gives
  // INTER_ADS_REQUEST_CODE_1, any other name the default.
  return views._lastViewName == GameConstants::SELECT_MODE_VIEW_NAME
             ? GameConstants::INTER_ADS_REQUEST_CODE_1
             : GameConstants::DEFAULT_ADS_REQUEST_CODE;
}

void SelectGunUIView::ExtraActionOnVisible() {
  CustomViewShowAds::ExtraActionOnVisible();
  ServiceLocator::Instance().Resolve<AnalyticHelper>().OpenViewEvent(GameConstants::SELECT_GUN_VIEW_NAME);
}

void SelectGunUIView::OnBackPressed(const platform::BackKeySignal& signal) {
  (void)signal;
  if (!CanBack()) return;
  if (auto* modes = ServiceLocator::Instance().Resolve<SimpleViewController>().GetView(
          GameConstants::SELECT_MODE_VIEW_NAME))
    modes->Show();
  InstantHide();
}
