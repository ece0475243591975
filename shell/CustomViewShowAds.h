// The base of the screen views: when one has finished showing it reports an offline device, or else
// shows its interstitial.
#pragma once

#include "shell/BaseCustomUIView.h"

class CustomViewShowAds : public BaseCustomUIView {
 public:
  void ExtraActionOnVisible() override;
  virtual bool AutoShowInter() const { return true; }
  virtual int InterAdsCode() const;
};
