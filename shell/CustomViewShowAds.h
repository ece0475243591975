// The base of the screen views: when one has finished showing it reports an offline device, or else
// shows its interstitial.
#pragma once

#include "shell/BaseCustomUIView.h"

class CustomViewShowAds : public BaseCustomUIView {
 public:
  void ExtraActionOnVisible() override;
  virtual bool AutoShowInter() const { return true; }
  virtual int InterAdsCode() const;

 protected:
  // Offline, publishes the view's offline message (the view registry then shows the lost-internet
  // popup) and answers true: the visible step goes no further.
  bool ReportIfOffline();
};
