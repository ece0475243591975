/*
 * Names the play view for the view registry, reports its openings to analytics and handles the
 * back key. The on-screen back button takes another path, GunViewController::OnBackButton.
 */
#include "play/GunUIView.h"

#include "ads/AnalyticHelper.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "shell/SimpleViewController.h"

namespace Scipts::CustomViews {

std::string GunUIView::ViewId() const { return GameConstants::GUN_VIEW_NAME; }

int GunUIView::InterAdsCode() const { return GameConstants::INTER_ADS_REQUEST_CODE_2; }

void GunUIView::ExtraActionOnVisible() {
  CustomViewShowAds::ExtraActionOnVisible();
  ServiceLocator::Instance().Resolve<AnalyticHelper>().OpenViewEvent(GameConstants::GUN_VIEW_NAME);
}

void GunUIView::OnBackPressed(const platform::BackKeySignal& signal) {
  (void)signal;
  // A refused back key leaves both views as they are.
  if (!CanBack()) return;
  InstantHide();
  if (auto* sounds = ServiceLocator::Instance().Resolve<SimpleViewController>().GetView(
          GameConstants::SELECT_GUN_VIEW_NAME))
    sounds->Show();
}

}  // namespace Scipts::CustomViews
