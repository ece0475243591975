// The background picker's assets: the view "Views/SelectBackgroundView" with its grid, and the popups
// "SelectBackGroundUIPopup" and "UnlockBackgroundPopup". Nothing in the start-up opens them; the
// button that opens the popup sits where a screen's template puts it.
#pragma once

#include "platform/core/Scene.h"

// Registers the view under its resource path and the two popups by name (call once per runtime).
void RegisterBackgroundAssets();

// The row template of both grids: two thumbnails.
platform::Prefab BackgroundRowPrefab();

// A screen's template with, after its own contents, the button "backgroundButton" that opens the
// background popup (SelectBackGroundButton).
platform::Prefab WithSelectBackGroundButton(platform::Prefab screen);
