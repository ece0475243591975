// The partner offer's container: it shows one of the nine button designs, chosen at random, and goes
// back to the object pool with it.
#pragma once

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

class IRandomService;

class AdFlyView : public platform::Component {
 public:
  // Editor data: the parent of the button.
  platform::Transform* contentContainer = nullptr;

  // The spawned button; none until shown.
  platform::Ref<platform::SceneObject> _buttonInstance;

  // Spawns design 1 to 9 from the pool under the content container; every showing draws anew.
  void Show(IRandomService& randomService);
  // Gives the button back to the pool when it is active, then the container when it is active.
  void Close();
};
