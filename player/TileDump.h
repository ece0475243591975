// What `dump` adds for the selection screens' tiles and native advertisement slots.
#pragma once

#include <string>

#include "platform/core/Scene.h"

namespace player {

// For a sound tile: " tile=sound name="NAME" lock=on|off", " tile=ad" or " tile=empty"; for a category
// tile: " tile=category name="NAME" badge=on|off", " tile=ad" or " tile=empty"; for a native slot:
// " native=off|placeholder|loading|shown", with " headline="TEXT"" once shown; nothing for any other
// object.
std::string TileState(const platform::SceneObject& object);

}  // namespace player
