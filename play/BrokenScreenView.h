// A broken-screen overlay that takes itself away: enabled, it waits 2 seconds and gives its own
// object back to the object pool. Nothing in the app spawns it.
#pragma once

#include "platform/core/Scene.h"
#include "platform/core/SequenceScheduler.h"

class BrokenScreenView : public platform::Component {
 public:
  platform::Ref<platform::SequenceScheduler> _timing;  // reads none once destroyed
  platform::SequenceHandle _timeOffObj;

 protected:
  void OnEnabled() override;
  // Disabled earlier than that, it is not given back by the wait.
  void OnDisabled() override;

 private:
  platform::Sequence TimeOff();
};
