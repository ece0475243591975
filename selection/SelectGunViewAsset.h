// The view asset "Views/SelectGunView": the title, the back button and the list with its row
// template of three sound tiles.
#pragma once

#include "platform/core/Scene.h"

platform::Prefab SelectGunViewPrefab();
// One row of three sound tiles "SoundCellItem0" to "SoundCellItem2".
platform::Prefab SoundCellRowPrefab();
