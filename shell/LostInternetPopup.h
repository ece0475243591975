// The lost-internet popup's component: its first button opens the device's internet settings. The
// popup stays open; the view registry closes it when the network returns.
#pragma once

#include "platform/core/Scene.h"

class LostInternetPopup : public platform::Component {
 protected:
  void OnFirstFrame() override;
};
