// The holder of the one audio source on which every play item's sound plays; the play view's loop
// toggle and the settings popup's sound switch reach the source through it. The stored sound setting
// mutes the source from the settings' load or the source's creation, whichever comes later.
#pragma once

#include <memory>

#include "platform/core/Scene.h"
#include "platform/data/AudioClip.h"
#include "platform/device/Audio.h"
#include "platform/events/Disposable.h"

class GamePlaySound : public platform::Component {
 public:
  // The first one created while no live one exists; a later one does not replace it while it lives.
  static inline platform::Ref<GamePlaySound> Instance;

  // Editor data.
  platform::AudioSource* audioSource = nullptr;

  // Starts the clip from its beginning, also when it was playing.
  void PlaySound(std::shared_ptr<platform::AudioClip> clip);
  // Stops the source if it is playing; otherwise nothing.
  void StopSound();
  void LoopSound(bool value);
  // True when the playback position equals the clip's length, compared exactly; false without a clip.
  bool CheckFinishSound() const;
  void PauseSound(std::shared_ptr<platform::AudioClip> clip);
  // Sets the source's mute flag to the value.
  void OnOffSound(bool value);
  bool IsPlaySound() const;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void ApplyStoredSoundSetting();

  platform::DisposableGroup settingsLoaded_;
};
