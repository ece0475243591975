// The category list's view: registered as "SelectModeView"; its visible step replaces the base one
// (no interstitial at the first online showing), and the back key never leaves it.
#pragma once

#include "shell/CustomViewShowAds.h"

class SelectModeUIView : public CustomViewShowAds {
 public:
  std::string ViewId() const override;
  void ExtraActionOnVisible() override;
  void OnBackPressed(const platform::BackKeySignal& signal) override;

 protected:
  void OnFirstFrame() override;

 private:
  bool _firstTimeCallInterAds = true;
};
