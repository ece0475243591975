/*
 * Passes every request on to audioSource; without one, requests do nothing and queries answer
 * false. OnCreated offers the object as the shared Instance, which the play view's controller
 * reads at each loop switch.
 */
#include "play/GamePlaySound.h"

void GamePlaySound::OnCreated() {
  platform::Component::OnCreated();
  if (!Instance) Instance = platform::Ref<GamePlaySound>(this);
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
  // The clip is tested before its length is read through it.
  if (audioSource == nullptr || !audioSource->Clip()) return false;
  return audioSource->Time() == audioSource->Clip()->Length();
}

void GamePlaySound::PauseSound(std::shared_ptr<platform::AudioClip> clip) {
  if (audioSource == nullptr) return;
  audioSource->SetClip(std::move(clip));
  audioSource->Pause();
}

void GamePlaySound::OnOffSound(bool value) {
  // Muting is separate from playing, so the position is not reset here.
  if (audioSource != nullptr) audioSource->mute = value;
}

bool GamePlaySound::IsPlaySound() const { return audioSource != nullptr && audioSource->IsPlaying(); }
