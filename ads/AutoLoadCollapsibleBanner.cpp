/*
 * Keeps one timed sequence alive by chaining: LoadBanner starts a sequence that waits, loads the
 * banner through the native bridge, resets the root's interval and calls LoadBanner again. Each
 * round therefore reads the remote period afresh, and a call from outside restarts the wait from
 * zero.
 */
#include "ads/AutoLoadCollapsibleBanner.h"

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>

#include "foundation/GameSingleton.h"
#include "platform/core/EngineLog.h"

AutoLoadCollapsibleBanner::~AutoLoadCollapsibleBanner() { Stop(); }

void AutoLoadCollapsibleBanner::OnDestroyed() {
  PersistentSingleton::OnDestroyed();
  Stop();  // the period's frame points at this component
}

// The reload repeats for as long as the app runs, so its key and its line are made without the heap.
void AutoLoadCollapsibleBanner::LoadBanner() {
  static const TavroSdk::NullableString kReloadSecondsKey{"time_reload_collap_ad"};
  const int time = GameSingleton::Instance().NativeBridge().GetRemoteConfigIntValue(kReloadSecondsKey);
  // Comes before the check of the period, so a value of 0 or less also ends a period already
  // running, and two never overlap.
  Stop();
  fmt::memory_buffer line;
  fmt::format_to(std::back_inserter(line), "time refresh banner :{}", time);
  if (time <= 0) {
    platform::EngineLog::Warning(fmt::to_string(line) +
                                 " is not a positive number of seconds; the reload timer is not started");
    return;
  }
  auto& scheduler = platform::SequenceScheduler::Global();
  scheduler_ = &scheduler;
  _coroutineHandle = scheduler.Run(LoadBannerEnumerable(time));
  platform::EngineLog::Info(std::string_view(line.data(), line.size()));
}

void AutoLoadCollapsibleBanner::Stop() {
  // The reference is empty until a first period has started, and then there is nothing to kill.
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
  // Has to stay the last step, since it kills the handle of the very sequence it is called from.
  LoadBanner();
}
