// The start scene of the app: what the engine loads first.
#pragma once

#include "platform/core/Scene.h"

namespace player {

// The root object with the composition root and the scheduler instance it is given as scene data,
// then the callback receiver of the Android side's callbacks, the two canvases, the current-background
// view and the loading view.
void BuildStartScene(platform::Scene& scene);

// Runs the background store's start sequence (its catalogue, "bg.data" and its message handlers),
// which the app's own start-up never runs; after BuildStartScene.
void StartBackgroundStore();

}  // namespace player
