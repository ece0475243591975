// The partner offer's hook on a screen's controller: the anchor the offer sits under, the offer it
// holds, the closing of that offer when the screen begins to hide, and the opening that a screen's
// private ShowAdFly runs (nothing calls ShowAdFly in this build, so no offer is ever made).
#pragma once

#include "ads/AdFlyView.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

// A controller takes it as a second base and, in its own hooks:
// - calls CloseAdFly() when its view begins to hide;
// - declares a private ShowAdFly() that calls SpawnAdFly() (the category list's does nothing).
class AdFlyHost {
 public:
  // Editor data: where the offer is placed.
  platform::Transform* adFlTransform = nullptr;
  // The offer shown; none at first and after it is closed.
  platform::Ref<AdFlyView> _adFlyInstance;

 protected:
  AdFlyHost() = default;
  ~AdFlyHost() = default;
  AdFlyHost(const AdFlyHost&) = default;
  AdFlyHost& operator=(const AdFlyHost&) = default;

  // Closes the offer held, if any, and forgets it.
  void CloseAdFly();
  // Spawns the pooled container under the anchor, keeps it, shows a design chosen by the registered
  // random service and logs "Show adfly" in green.
  void SpawnAdFly();
};
