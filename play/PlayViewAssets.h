// The play screen's assets: the view "Views/GameView" with its play item template, the animated
// objects under "Anims/", the tutorial objects, the broken-screen overlay and the effect popups.
#pragma once

#include "platform/core/Scene.h"

// Registers every asset below. Call once per runtime (the popups live in the runtime's database).
void RegisterPlayViewAssets();

// The play item: a sound player with its sound-wave skeleton and the sprite renderer its animated
// object is spawned under.
platform::Prefab PlayItemPrefab();

// An animated object at every path the "Anims/" rule forms for the bundled catalogue.
void RegisterAnimatedObjectAssets();
// "Views/Tut/Hand" and "Views/Tut/TapToShoot".
void RegisterTutorialAssets();
// The overlay "BrokenScreen" and the popups "BrokenScreen_Popup" and "ReloadPopup".
void RegisterPlayEffectAssets();
