// The collapsible-banner reload timer: every "time_reload_collap_ad" seconds it loads a collapsible
// banner and restarts the root's cool-down, then starts its next period.
#pragma once

#include "foundation/PersistentSingleton.h"
#include "platform/core/SequenceScheduler.h"

// Works with or without a scene object: the root holds a plainly constructed one from the start. A
// period of 0 seconds or less starts no timer, so a bad remote value cannot reload at every step.
class AutoLoadCollapsibleBanner : public TavroSdk::PersistentSingleton<AutoLoadCollapsibleBanner> {
 public:
  AutoLoadCollapsibleBanner() = default;
  ~AutoLoadCollapsibleBanner() override;

  // (Re)starts the reload period, reading its length anew.
  void LoadBanner();
  // The same operation, under the name the banner showing calls.
  void ResetReloadBannerCollapsible() { LoadBanner(); }
  // Ends the running period, if any; for the owner that replaces this timer with another.
  void Stop();
  bool IsRunning() const;

 protected:
  void OnDestroyed() override;

 private:
  platform::Sequence LoadBannerEnumerable(int time);

  platform::SequenceHandle _coroutineHandle;
  // The scheduler the period runs on, so stopping never needs to make one (at shutdown).
  platform::Ref<platform::SequenceScheduler> scheduler_;
};
