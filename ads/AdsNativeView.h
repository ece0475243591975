// One native advertisement slot: the operations the root's native-view stack drives.
#pragma once

#include "platform/core/Scene.h"

class AdsNativeView : public platform::Component {
 public:
  // Takes a new loader, replacing the previous one.
  virtual void Init() = 0;
  // Starts or stops the slot.
  virtual void SetActive(bool isActive) = 0;
  // Shows the loaded advertisement if there is one (true), else the placeholder and a load request.
  virtual bool TryToShowAds() = 0;
};
