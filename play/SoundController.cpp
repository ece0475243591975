/*
 * Init binds a sound to the item and prepares its picture or spawned object; Play and
 * SetStateNormal then switch clip, skeletons and _isPlay together. The audio source is reached
 * through the static GamePlaySound::Instance and is shared, so a stop made here is not limited to
 * a clip this item started. While _isPlay is set, OnFrame polls that source and returns the item
 * to normal once the clip has finished.
 */
#include "play/SoundController.h"

#include "catalogue/SoundConfigExtension.h"
#include "foundation/GameSingleton.h"
#include "foundation/ServiceLocator.h"
#include "foundation/SettingController.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Transform.h"
#include "platform/data/ObjectPool.h"
#include "play/GamePlaySound.h"

namespace {

// For Play, where a missing source is logged as an error; OnFrame and SetStateNormal read Instance
// directly and pass over its absence silently.
GamePlaySound* SharedSound() {
  GamePlaySound* sound = GamePlaySound::Instance.Get();
  if (sound == nullptr) platform::EngineLog::Error("no GamePlaySound in the scene");
  return sound;
}

}  // namespace

bool SoundController::ShowsPicture(SoundType type) {
  const auto value = static_cast<int>(type);
  // The range test keeps the shift count within defined bounds. For value 6 the shift gives 0x241,
  // whose low bit is 1, so the picture shows; for value 5 it gives 0x482, whose low bit is 0.
  return value >= 0 && value <= 15 && ((0x9058 >> value) & 1) != 0;
}

bool SoundController::HasAnimatedObject(SoundType type) {
  return type != SoundType::MEME && type != SoundType::CHRISMAST;
}

void SoundController::OnEnabled() {
  platform::Component::OnEnabled();
  SetStateNormal();
}

void SoundController::OnDisabled() {
  platform::Component::OnDisabled();
  // Runs before the object is given back: it sets the skeleton to idle while anim still holds the
  // object, so the pool does not receive it in the speak animation.
  SetStateNormal();
  if (_soundConfig && ShowsPicture(_soundConfig->type) && sprVisualObj != nullptr)
    sprVisualObj->sprite = nullptr;
  if (platform::SceneObject* spawned = anim.Get()) platform::ObjectPool::GiveBack(*spawned);
}

void SoundController::OnFrame() {
  if (!_isPlay) return;
  const GamePlaySound* sound = GamePlaySound::Instance.Get();
  if (sound != nullptr && sound->CheckFinishSound()) SetStateNormal();
}

void SoundController::Init(std::shared_ptr<SoundConfig> soundConfig) {
  _soundConfig = std::move(soundConfig);
  // A null sound has already been stored at this point, so a later Play passes no clip and
  // OnDisabled leaves the picture alone.
  if (!_soundConfig) return;
  if (ShowsPicture(_soundConfig->type) && sprVisualObj != nullptr)
    sprVisualObj->sprite = _soundConfig->gamePlay;
  if (!HasAnimatedObject(_soundConfig->type)) return;
  platform::SceneObject* parent = sprVisualObj != nullptr ? &sprVisualObj->Object() : nullptr;
  platform::SceneObject* spawned =
      platform::ObjectPool::Spawn(SoundConfigExtension::GetPrefabPath(*_soundConfig), parent);
  // Stored even when the spawn gave nothing, which leaves anim empty; SetStateNormal tests it
  // before touching the skeleton.
  anim = platform::Ref<platform::SceneObject>(spawned);
  if (spawned == nullptr) return;
  if (auto* transform = spawned->GetComponent<platform::Transform>())
    transform->localScale = {1.05f, 1.05f, 1};
  skeletonMain =
      platform::Ref<platform::SkeletonAnimation>(spawned->GetComponent<platform::SkeletonAnimation>());
}

void SoundController::Play() {
  _isPlay = true;
  if (GamePlaySound* sound = SharedSound())
    sound->PlaySound(_soundConfig ? _soundConfig->soundEffect : nullptr);
  if (skeletonSoundWave != nullptr) skeletonSoundWave->SetAnimationName(speakAnimationName);
  RestartMainSkeleton();
  // Read at every play, so a change in the settings popup applies from the next play on.
  auto& bridge = GameSingleton::Instance().NativeBridge();
  if (ServiceLocator::Instance().Resolve<SettingController>().IsVibrateOn()) bridge.Vibrate();
  if (ServiceLocator::Instance().Resolve<SettingController>().IsFlashOn()) bridge.ActiveFlashLight();
}

void SoundController::RestartMainSkeleton() {
  if (!_soundConfig || !HasAnimatedObject(_soundConfig->type) || !skeletonMain) return;
  // Setting the current name does nothing, so a repeated tap goes through idle to restart speak.
  if (skeletonMain->AnimationName() == speakAnimationName) {
    skeletonMain->SetAnimationName(idleAnimationName);
    skeletonMain->SetAnimationName(speakAnimationName);
  } else {
    skeletonMain->SetAnimationName(speakAnimationName);
  }
}

void SoundController::SetStateNormal() {
  _isPlay = false;
  if (skeletonSoundWave != nullptr) skeletonSoundWave->SetAnimationName(idleAnimationName);
  if (GamePlaySound* sound = GamePlaySound::Instance.Get()) sound->StopSound();
  if (anim && skeletonMain) skeletonMain->SetAnimationName(idleAnimationName);
}

void SoundController::Test() {
  if (_isPlay) SetStateNormal();
}

void SoundController::SetActive(bool isActive) { Object().SetActive(isActive); }

void SoundController::SetPosY(float posY) {
  if (auto* transform = Object().GetComponent<platform::Transform>()) transform->localPosition.y = posY;
}
