// Gives a button or a toggle a click sound: the clip plays through the sound-effects manager each time
// the pointer is lifted from it.
#pragma once

#include <memory>

#include "platform/core/Scene.h"
#include "platform/data/AudioClip.h"

class ButtonClickSound : public platform::Component {
 public:
  // Editor data.
  std::shared_ptr<platform::AudioClip> sound;

 protected:
  // Without a button or toggle on its object, it does nothing.
  void OnFirstFrame() override;
};

// The click every button and toggle of the app makes.
inline constexpr const char* kButtonClickSoundPath = "Audio/UI/Click";

// Puts a ButtonClickSound with `clip` on every object that holds a button or a toggle, in every tree
// built from a registered view or popup template of the current runtime from now on (TemplateFinish):
// one place instead of every asset's builder. An object that has one already keeps its own.
void InstallButtonClickSounds(std::shared_ptr<platform::AudioClip> clip);
