// An effect object and how long it lives; nothing creates or reads one.
#pragma once

#include "platform/core/Scene.h"

struct FxInstance {
  platform::SceneObject* instance = nullptr;
  float lifeTime = 0;
};
