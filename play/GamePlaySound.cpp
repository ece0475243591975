/*
 * Controls one audio source and keeps its mute flag in step with the stored sound setting.
 * Creation applies the setting at once if it is loaded and also subscribes to the load event, so
 * either order works. Each playback method does nothing, or answers false, when no source is
 * assigned.
 */
#include "play/GamePlaySound.h"

#include "foundation/IDataLoader.h"
#include "foundation/ServiceLocator.h"
#include "foundation/SettingController.h"
#include "platform/events/EventBroker.h"

void GamePlaySound::OnCreated() {
  platform::Component::OnCreated();
  if (!Instance) Instance = platform::Ref<GamePlaySound>(this);
  ApplyStoredSoundSetting();
  settingsLoaded_.Add(
      platform::EventBroker::Default().Subscribe<LoadingEvents>([this](const LoadingEvents& e) {
        if (e.key == LoadingKey::SettingData) ApplyStoredSoundSetting();
      }));
}

void GamePlaySound::OnDestroyed() {
  // The handler captures this, so the subscription has to end with the component.
  settingsLoaded_.Dispose();
  platform::Component::OnDestroyed();
}

void GamePlaySound::ApplyStoredSoundSetting() {
  auto& services = ServiceLocator::Instance();
  if (!services.IsRegistered<SettingController>()) return;
  const auto& settings = services.Resolve<SettingController>();
  // OnOffSound takes a mute flag, hence the negation: sound on passes false and the source is
  // heard. Until the settings are loaded, the flag stays as it is.
  if (settings.IsLoaded()) OnOffSound(!settings.IsSoundOn());
}

void GamePlaySound::PlaySound(std::shared_ptr<platform::AudioClip> clip) {
  if (audioSource == nullptr) return;
  audioSource->SetClip(std::move(clip));
  audioSource->Play();
}

void GamePlaySound::StopSound() {
  if (audioSource != nullptr && audioSource->IsPlaying()) audioSource->Stop();
}

void GamePlaySound::LoopSound(bool value) {
  if (audioSource != nullptr) audioSource->loop = value;
}

bool GamePlaySound::CheckFinishSound() const {
  if (audioSource == nullptr || !audioSource->Clip()) return false;
  return audioSource->Time() == audioSource->Clip()->Length();
}

void GamePlaySound::PauseSound(std::shared_ptr<platform::AudioClip> clip) {
  if (audioSource == nullptr) return;
  audioSource->SetClip(std::move(clip));
  audioSource->Pause();
}

void GamePlaySound::OnOffSound(bool value) {
  if (audioSource != nullptr) audioSource->mute = value;
}

bool GamePlaySound::IsPlaySound() const { return audioSource != nullptr && audioSource->IsPlaying(); }
