// Where the app is assembled: every template its views and popups are built from, and its start scene.
// The player, the test fixtures, the benchmarks and the fuzz targets all start the app through here.
#pragma once

#include "platform/core/Scene.h"

class GameSingleton;

// Registers, in the current runtime, every template group of the app (the shell's popups, the
// lost-internet popup, the category and sound lists, the play view, the partner offer and the
// background picker), and gives every button and toggle built from them the app's click.
void RegisterAppAssets();

// The root object: the composition root, with the scheduler instance it is given as scene data.
GameSingleton& BuildAppRoot(platform::Scene& scene);

// The main canvas ("UI") and the popup canvas ("UIPopup"), which becomes the popup root; gives the
// main canvas, where the screens go.
platform::SceneObject& BuildAppCanvases(platform::Scene& scene);

// What the engine loads first: the localisation tables of the asset folders, every template group, the
// root, the receiver of the Android side's callbacks, the two canvases, the current-background view and
// the loading view.
void BuildAppStartScene(platform::Scene& scene);

// Runs the background store's start sequence (its catalogue, "bg.data" and its message handlers), which
// the app's own start-up never runs; after BuildAppStartScene.
void StartBackgroundStore();
