// Deployment settings of the native advertisements: the unit identifier of the publisher's account,
// and the lifetime a loaded advertisement gets when the remote "native_reload" is 0 or less. The
// identifier is a placeholder that reaches no account; set it for a release.
#pragma once

#include <string>

struct NativeAdsSettings {
  std::string adUnitId = "native-unit-0";
  int fallbackLifetimeSeconds = 3600;
};
