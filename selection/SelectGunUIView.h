// The sound list's view: registered as "SelectGunView"; its interstitial code tells whether it was
// entered from the category list, and the back key returns to the category list.
#pragma once

#include "shell/CustomViewShowAds.h"

class SelectGunUIView : public CustomViewShowAds {
 public:
  std::string ViewId() const override;
  int InterAdsCode() const override;
  void ExtraActionOnVisible() override;
  void OnBackPressed(const platform::BackKeySignal& signal) override;
};
