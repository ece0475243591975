/*
 * Adds a click sound to pressable objects through a hook that walks each finished template tree.
 * The walk gives a button or toggle this component and the shared clip, and the component then
 * plays it from its own pointer-up listener.
 */
#include "shell/ButtonClickSound.h"

#include "platform/data/TemplateFinish.h"
#include "platform/device/SoundEffects.h"
#include "platform/ui/Widgets.h"

void ButtonClickSound::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  auto* selectable = Object().GetComponent<platform::Selectable>();
  if (selectable == nullptr) return;
  // The listener is held by the selectable and may outlive this component, so it goes through a
  // reference that gives null once the component is gone.
  const platform::Ref<ButtonClickSound> self(this);
  selectable->onPointerUp.AddListener([self] {
    const ButtonClickSound* live = self.Get();
    if (live == nullptr) return;
    platform::EffectSettings settings;
    settings.loop = false;
    settings.delaySeconds = 0;
    settings.volume = platform::EffectSettings::kDefault;
    settings.pitch = platform::EffectSettings::kDefault;
    settings.position = {0, 0, 0};
    settings.duckVolume = 0;
    settings.duckPitch = 1;
    platform::SoundEffects::Current().Play(live->sound, settings);
  });
}

namespace {

void AddClickSounds(platform::SceneObject& object, const std::shared_ptr<platform::AudioClip>& clip) {
  const bool pressable = object.GetComponent<platform::Button>() != nullptr ||
                         object.GetComponent<platform::Toggle>() != nullptr;
  if (pressable && object.GetComponent<ButtonClickSound>() == nullptr)
    object.AddComponent<ButtonClickSound>().sound = clip;
  // Children are visited even below a pressable object, so a button nested in another gets its own
  // sound.
  for (platform::SceneObject* child : object.Children()) AddClickSounds(*child, clip);
}

}  // namespace

void InstallButtonClickSounds(std::shared_ptr<platform::AudioClip> clip) {
  platform::TemplateFinish::Set([clip](platform::SceneObject& root) { AddClickSounds(root, clip); });
}
