// The sound-effects manager: one-shot effects such as the click of a button, the switch that mutes
// every effect of the app, and stopping them all. Headless, nothing is heard: which clips play, with
// which settings, and until when, is what the app's tests and the player's trace read.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/data/AudioClip.h"

namespace platform {

// How one effect is played. A volume or pitch of kDefault asks for the manager's own default.
struct EffectSettings {
  static constexpr float kDefault = std::numeric_limits<float>::max();

  bool loop = false;
  float delaySeconds = 0;
  float volume = kDefault;
  float pitch = kDefault;
  Vector3 position{0, 0, 0};
  // While it plays, the other sounds go down to this volume and pitch (0 and 1: no ducking).
  float duckVolume = 0;
  float duckPitch = 1;
};

// One per runtime. Rules:
// - Play starts the clip at once (after its delay) with the settings given, the defaults put in for
//   kDefault. Nothing starts without a clip or while effects are muted; Play then answers false.
// - An effect that does not loop plays until its delay and its clip's length (at its pitch) have
//   passed in simulated time; a looping one plays until the effects are stopped. Nothing per frame
//   is needed for this: what plays is worked out from the time when it is asked.
// - StopAllEffects ends every effect that plays.
// - The observer sees every start, and a stop that ended at least one effect.
class SoundEffects {
 public:
  struct Playing {
    std::shared_ptr<AudioClip> clip;
    EffectSettings settings;  // as played: the defaults put in
    double startedAt = 0;     // simulated time of the Play call
  };
  enum class EventKind { Play, StopAll };
  using Observer = std::function<void(EventKind, const AudioClip* clip)>;

  // The current runtime's manager.
  static SoundEffects& Current();

  void SetEffectsMuted(bool muted) { effectsMuted_ = muted; }
  bool EffectsMuted() const { return effectsMuted_; }

  bool Play(std::shared_ptr<AudioClip> clip, const EffectSettings& settings = {});
  void StopAllEffects();
  // The effects playing now, oldest first.
  std::vector<Playing> PlayingEffects() const;

  void SetObserver(Observer observer) { observer_ = std::move(observer); }

  // Editor data of the manager.
  float defaultVolume = 1;
  float defaultPitch = 1;

 private:
  bool IsPlaying(const Playing& effect, double now) const;

  bool effectsMuted_ = false;
  std::vector<Playing>
      started_;  // started and not stopped; those that have ended are pruned at the next Play
  Observer observer_;
};

}  // namespace platform
