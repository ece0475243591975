// The sound player on a play item: shows the sound's picture or spawns its animated object, plays its
// clip on the shared audio source with the two skeletal animations, and asks the Android side for a
// vibration and a flash as the settings allow.
#pragma once

#include <memory>
#include <string>

#include "catalogue/SoundConfig.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Skeleton.h"

// States: normal (_isPlay false, both skeletons idle, source stopped) and playing. Play enters playing
// from either state; SetStateNormal, the end of a clip that does not loop (checked once a frame),
// enabling and disabling return to normal.
class SoundController : public platform::Component {
 public:
  // Editor data.
  platform::SkeletonAnimation* skeletonSoundWave = nullptr;
  std::string speakAnimationName = "speak";
  std::string idleAnimationName = "ilde";
  platform::SpriteRenderer* sprVisualObj = nullptr;

  // Set by Init: the spawned animated object and its skeleton, when the sound has one.
  platform::Ref<platform::SkeletonAnimation> skeletonMain;
  platform::Ref<platform::SceneObject> anim;

  // The sounds whose play picture shows: MEME, TASER, GUN, EXPLOSION and CHRISMAST (bit mask 0x9058
  // over the values 0 to 15).
  static bool ShowsPicture(SoundType type);
  // MEME and CHRISMAST have no animated object.
  static bool HasAnimatedObject(SoundType type);

  void Init(std::shared_ptr<SoundConfig> soundConfig);
  void Play();
  void SetStateNormal();

  // Kept for controls made in the editor; nothing in the app calls them.
  void Test();
  void SetActive(bool isActive);
  // The item sits at the scene root, where its local height is its world height.
  void SetPosY(float posY);

  std::shared_ptr<SoundConfig> _soundConfig;
  // Read by the play view to decide whether a choice of the timer must stop the sound.
  bool _isPlay = false;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void RestartMainSkeleton();
};
