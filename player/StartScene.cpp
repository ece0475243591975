#include "player/StartScene.h"

#include "bridge/TavroSdkHelper.h"
#include "foundation/GameSingleton.h"
#include "platform/SequenceScheduler.h"

namespace player {

void BuildStartScene(platform::Scene& scene) {
  scene.Instantiate(
      [](platform::SceneObject& root) {
        auto& timing = root.AddComponent<platform::SequenceScheduler>();
        root.AddComponent<GameSingleton>().AssignSceneData(&timing);
      },
      nullptr, "GameSingleton");
  // The receiver names its own object; the Android side's callbacks address that name.
  scene.Instantiate([](platform::SceneObject& root) { root.AddComponent<TavroSdk::TavroSdkHelper>(); });
}

}  // namespace player
