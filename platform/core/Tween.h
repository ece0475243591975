// Tweens: a transform's scale moved to a target over a duration, with easing, loops (yoyo or
// restart, endless with -1), a start delay and an integer identifier; killed by identifier or by
// target without completing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace platform {

enum class Ease { Linear, OutQuad };
enum class LoopMode { Restart, Yoyo };

class Tweens;

// Sets the options of one tween right after it is made; an option set on a tween that has ended or
// been killed does nothing.
class TweenBuilder {
 public:
  // `loops` cycles (-1: endless); with Yoyo every other cycle runs back.
  TweenBuilder& SetLoops(int loops, LoopMode mode = LoopMode::Restart);
  TweenBuilder& SetEase(Ease ease);
  TweenBuilder& SetDelay(float seconds);
  TweenBuilder& SetId(int id);

 private:
  friend class Tweens;
  explicit TweenBuilder(std::uint64_t serial) : serial_(serial) {}
  std::uint64_t serial_;
};

// One per runtime. Rules:
// - Tweens advance in the Tweens phase, by the frame's interval, from the first frame after the one
//   they were made in (a tween made between two steps counts as made in the last started frame).
// - The start value is taken when the tween first moves, once its delay has passed.
// - A finite tween ends on its final value and is removed. Killing removes a tween where it is: the
//   target keeps its current scale.
// - A tween whose target is destroyed is dropped.
// - The default easing is OutQuad; the default is one cycle.
class Tweens {
 public:
  Tweens();
  static Tweens& Get();

  static TweenBuilder ScaleTo(Transform& target, Vector3 to, float duration);
  // The number of tweens killed.
  static int KillId(int id);
  static int KillTarget(const Transform& target);
  static bool IsTweening(int id);
  static std::size_t ActiveCount();

 private:
  friend class TweenBuilder;
  struct Tween {
    std::uint64_t serial;
    Ref<Transform> target;
    Vector3 from{}, to{};
    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopMode loopMode = LoopMode::Restart;
    Ease ease = Ease::OutQuad;
    int id = 0;
    bool hasId = false;
    bool started = false;
    std::int64_t madeInFrame = 0;
    double elapsed = 0;
  };

  Tween* Find(std::uint64_t serial);
  void Advance();
  // False once the tween has ended.
  static bool Step(Tween& tween, double seconds);

  std::vector<Tween> tweens_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace platform
