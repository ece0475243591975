// The sound-effects manager: the switch that mutes every sound effect of the app, and stopping them all.
#pragma once

namespace platform {

class SoundEffects {
 public:
  // The current runtime's manager.
  static SoundEffects& Current();

  void SetEffectsMuted(bool muted) { effectsMuted_ = muted; }
  bool EffectsMuted() const { return effectsMuted_; }

  // Stops every effect the manager is playing. It plays none yet (one-shot effects come with the
  // buttons' click sounds), so for now there is nothing to stop.
  void StopAllEffects() {}

 private:
  bool effectsMuted_ = false;
};

}  // namespace platform
