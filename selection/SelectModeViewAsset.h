// The view asset "Views/SelectModeView": the header with its decorations, and the list with its row
// template of two category tiles.
#pragma once

#include "platform/core/Scene.h"

platform::Prefab SelectModeViewPrefab();
// One row of two category tiles "ModeCellItem0" and "ModeCellItem1".
platform::Prefab ModeCellRowPrefab();
