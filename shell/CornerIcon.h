// The square icon buttons in a row along a screen's top-right corner, all of one size and margin, so
// that each stays clear of the ones beside it.
#pragma once

#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Widgets.h"

inline constexpr float kCornerIconSide = 120;
inline constexpr float kCornerIconMargin = 24;

// A button object `name` under `parent`, drawn with the store's sprite `sprite`, at place `fromCorner`
// of the row: 0 in the corner, 1 left of it, and so on.
platform::Button& AddCornerIcon(platform::SceneObject& parent, std::string name, int fromCorner,
                                const std::string& sprite);
