// The sound-effects manager: the switch that mutes every sound effect of the app.
#pragma once

namespace platform {

class SoundEffects {
 public:
  // The current runtime's manager.
  static SoundEffects& Current();

  void SetEffectsMuted(bool muted) { effectsMuted_ = muted; }
  bool EffectsMuted() const { return effectsMuted_; }

 private:
  bool effectsMuted_ = false;
};

}  // namespace platform
