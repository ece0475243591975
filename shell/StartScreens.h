// The screen views the start-up loads, in the order it asks for them: the asset of each and the name
// of the view it holds, so that what waits for a screen knows it before it arrives.
#pragma once

#include <array>
#include <string>

#include "foundation/GameConstants.h"

namespace Scipts::CustomViews::FirstLoadingViews {

struct StartScreen {
  const std::string& prefab;
  const std::string& viewName;
};

inline const std::array<StartScreen, 3> kStartScreens{{
    {GameConstants::PREFAB_SELECT_MODE, GameConstants::SELECT_MODE_VIEW_NAME},
    {GameConstants::PREFAB_SELECT_GUN, GameConstants::SELECT_GUN_VIEW_NAME},
    {GameConstants::PREFAB_GAME_VIEW, GameConstants::GUN_VIEW_NAME},
}};

}  // namespace Scipts::CustomViews::FirstLoadingViews
