#include "ads/AutoLoadCollapsibleBanner.h"

#include <string>

#include "foundation/GameSingleton.h"
#include "platform/core/EngineLog.h"

AutoLoadCollapsibleBanner::~AutoLoadCollapsibleBanner() { Stop(); }

void AutoLoadCollapsibleBanner::OnDestroyed() {
  PersistentSingleton::OnDestroyed();
  Stop();  // the period's frame points at this component
}

void AutoLoadCollapsibleBanner::LoadBanner() {
  const int time = GameSingleton::Instance().NativeBridge().GetRemoteConfigIntValue("time_reload_collap_ad");
  Stop();
  if (time <= 0) {
    platform::EngineLog::Warning("time refresh banner :" + std::to_string(time) +
                                 " is not a positive number of seconds; the reload timer is not started");
    return;
  }
  auto& scheduler = platform::SequenceScheduler::Global();
  scheduler_ = &scheduler;
  _coroutineHandle = scheduler.Run(LoadBannerEnumerable(time));
  platform::EngineLog::Info("time refresh banner :" + std::to_string(time));
}

void AutoLoadCollapsibleBanner::Stop() {
  if (platform::SequenceScheduler* scheduler = scheduler_.Get()) scheduler->Kill(_coroutineHandle);
  _coroutineHandle = {};
}

bool AutoLoadCollapsibleBanner::IsRunning() const {
  const platform::SequenceScheduler* scheduler = scheduler_.Get();
  return scheduler != nullptr && scheduler->IsRunning(_coroutineHandle);
}

platform::Sequence AutoLoadCollapsibleBanner::LoadBannerEnumerable(int time) {
  co_yield static_cast<double>(static_cast<float>(time));
  GameSingleton& root = GameSingleton::Instance();
  root.NativeBridge().LoadCollapsibleBanner();
  root.ResetCollapsibleInterval();
  LoadBanner();
}
