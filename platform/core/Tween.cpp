/*
 * Animates the local scale of transforms, one step per frame in the tweens phase. ScaleTo adds an
 * entry to the runtime's shared list and returns a builder holding only its serial, which each
 * setter looks up again, so setting an ended or killed tween does nothing. Advance steps the
 * entries and erases those whose Step returns false.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"

namespace platform {
namespace {

float Eased(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2.0f - t);
  }
  return t;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

// --- TweenBuilder ------------------------------------------------------------------------------

TweenBuilder& TweenBuilder::SetLoops(int loops, LoopMode mode) {
  if (auto* t = Tweens::Get().Find(serial_)) {
    // Zero counts as one run; a negative count never meets the end test in Step, so it repeats
    // until killed or its target is gone.
    t->loops = loops == 0 ? 1 : loops;
    t->loopMode = mode;
  }
  return *this;
}

TweenBuilder& TweenBuilder::SetEase(Ease ease) {
  if (auto* t = Tweens::Get().Find(serial_)) t->ease = ease;
  return *this;
}

TweenBuilder& TweenBuilder::SetDelay(float seconds) {
  if (auto* t = Tweens::Get().Find(serial_)) t->delay = std::max(seconds, 0.0f);
  return *this;
}

TweenBuilder& TweenBuilder::SetId(int id) {
  if (auto* t = Tweens::Get().Find(serial_)) {
    t->id = id;
    t->hasId = true;
  }
  return *this;
}

// --- Tweens ------------------------------------------------------------------------------------

Tweens::Tweens() {
  Runtime::Current().AddPhaseWork(FrameSlot::Tweens, [this] { Advance(); });
}

Tweens& Tweens::Get() { return Runtime::Current().Facility<Tweens>(); }

TweenBuilder Tweens::ScaleTo(Transform& target, Vector3 to, float duration) {
  Tweens& self = Get();
  Tween tween;
  tween.serial = self.nextSerial_++;
  tween.target = Ref<Transform>(target);
  tween.to = to;
  tween.duration = std::max(duration, 0.0f);
  tween.madeInFrame = Runtime::Current().Frame();
  self.tweens_.push_back(tween);
  return TweenBuilder(tween.serial);
}

int Tweens::KillId(int id) {
  auto& list = Get().tweens_;
  return static_cast<int>(std::erase_if(list, [id](const Tween& t) { return t.hasId && t.id == id; }));
}

int Tweens::KillTarget(const Transform& target) {
  auto& list = Get().tweens_;
  return static_cast<int>(
      std::erase_if(list, [&target](const Tween& t) { return t.target.Get() == &target; }));
}

bool Tweens::IsTweening(int id) {
  const auto& list = Get().tweens_;
  return std::any_of(list.begin(), list.end(), [id](const Tween& t) { return t.hasId && t.id == id; });
}

std::size_t Tweens::ActiveCount() { return Get().tweens_.size(); }

Tweens::Tween* Tweens::Find(std::uint64_t serial) {
  for (Tween& t : tweens_)
    if (t.serial == serial) return &t;
  return nullptr;
}

void Tweens::Advance() {
  const std::int64_t frame = Runtime::Current().Frame();
  const double seconds = Runtime::Current().DeltaTime();
  // A tween made in this frame is kept unstepped, so time from before its creation does not count.
  std::erase_if(tweens_, [frame, seconds](Tween& t) { return t.madeInFrame < frame && !Step(t, seconds); });
}

bool Tweens::Step(Tween& tween, double seconds) {
  Transform* target = tween.target.Get();
  if (target == nullptr) return false;
  tween.elapsed += seconds;
  const double active = tween.elapsed - static_cast<double>(tween.delay);
  if (active < 0) return true;
  if (!tween.started) {
    tween.started = true;
    // Read once the delay is over, so scale changes made during the delay set the starting point.
    tween.from = target->localScale;
  }
  // Handled before the division below; loops and easing play no part here.
  if (tween.duration <= 0) {
    target->localScale = tween.to;
    return false;
  }
  const double cycles = active / static_cast<double>(tween.duration);
  bool ended = false;
  double cycle = std::floor(cycles);
  double within = cycles - cycle;
  // Pins an overshoot to the end of the last cycle: with 2 loops and cycles at 2.3, cycle becomes
  // 1 and within 1, so Yoyo finishes exactly on the starting scale and Restart-like modes on the
  // target.
  if (tween.loops > 0 && cycles >= tween.loops) {
    ended = true;
    cycle = tween.loops - 1;
    within = 1.0;
  }
  // Odd cycles run back: at cycles 1.25, t is 0.75. Flipping before easing makes the way back
  // retrace the same curve.
  const bool backwards = tween.loopMode == LoopMode::Yoyo && std::fmod(cycle, 2.0) == 1.0;
  const auto t = static_cast<float>(backwards ? 1.0 - within : within);
  target->localScale = Lerp(tween.from, tween.to, Eased(tween.ease, t));
  return !ended;
}

}  // namespace platform
