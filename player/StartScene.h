// The start scene of the app: what the engine loads first.
#pragma once

#include "platform/core/Scene.h"

namespace player {

// The root object with the composition root and the scheduler instance it is given as scene data,
// then the callback receiver of the Android side's callbacks.
void BuildStartScene(platform::Scene& scene);

}  // namespace player
