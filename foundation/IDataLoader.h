// The contract of a start-up data store, and the broker message a store publishes once its data is ready.
#pragma once

#include "platform/core/SequenceScheduler.h"

class IDataLoader {
 public:
  virtual ~IDataLoader() = default;
  // Loads the store's data: a sequence that yields waits to the scheduler.
  virtual platform::Sequence Start() = 0;
  // Saves or releases what the store holds.
  virtual void Destroy() = 0;
};

enum class LoadingKey : int { SettingData = 0, GunData = 1, BackgroundData = 2, SceneViews = 3 };

class LoadingEvents {
 public:
  LoadingKey key = LoadingKey::SettingData;
};
