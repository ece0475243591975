// The play view's view class: registered as "GunView"; no interstitial when it becomes visible, and
// the back key returns to the sound list.
#pragma once

#include "shell/CustomViewShowAds.h"

namespace Scipts::CustomViews {

class GunUIView : public CustomViewShowAds {
 public:
  std::string ViewId() const override;
  bool AutoShowInter() const override { return false; }
  int InterAdsCode() const override;
  void ExtraActionOnVisible() override;
  void OnBackPressed(const platform::BackKeySignal& signal) override;
};

}  // namespace Scipts::CustomViews
