/*
 * Passes back-key presses to connected receivers, at most one per cool-down. The stream holds
 * callbacks weakly, so a destroyed receiver drops out by itself.
 */
#include "platform/ui/BackKey.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace platform {

BackKeyReceiver::BackKeyReceiver(Callback callback)
    : callback_(std::make_shared<Callback>(std::move(callback))) {}

void BackKeyReceiver::Connect() {
  if (connected_ || !callback_) return;
  connected_ = true;
  BackKey::Get().receivers_.push_back(callback_);
}

BackKey& BackKey::Get() { return Runtime::Current().Facility<BackKey>(); }

void BackKey::SetCooldown(double seconds) { Get().cooldown_ = std::max(0.0, seconds); }

double BackKey::Cooldown() { return Get().cooldown_; }

bool BackKey::Press() {
  Runtime& rt = Runtime::Current();
  BackKey& key = Get();
  const double now = rt.Now();
  // After a press at 1.0 with a cool-down of 0.2, 1.1 is refused and 1.2 accepted; the small
  // tolerance absorbs rounding in the sum.
  if (key.lastAccepted_ && now + 1e-9 < *key.lastAccepted_ + key.cooldown_) return false;
  key.lastAccepted_ = now;

  std::erase_if(key.receivers_, [](const auto& r) { return r.expired(); });
  // Callbacks may connect receivers, which could reallocate the list, so the loop walks a copy.
  const auto snapshot = key.receivers_;
  const BackKeySignal signal{rt.Frame()};
  for (const auto& weak : snapshot)
    if (auto callback = weak.lock())
      if (*callback) (*callback)(signal);
  return true;
}

}  // namespace platform
