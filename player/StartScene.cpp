#include "player/StartScene.h"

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
}

}  // namespace player
