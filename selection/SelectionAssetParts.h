// Pieces the selection screens' view assets share: a plain UI child, and the height of the band
// above each list (title, back and settings buttons), which the list's window leaves out.
#pragma once

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

inline constexpr float kSelectionHeaderHeight = 320.0F;

inline platform::SceneObject& UiChild(platform::SceneObject& parent, const char* name, float width = 100,
                                      float height = 100) {
  platform::SceneObject& child = platform::CreateUiChild(parent, name);
  child.GetComponent<platform::RectTransform>()->SetSizeDelta({width, height});
  return child;
}

// The list under the header: its window is the screen's height less the header.
platform::SceneObject& AddSelectionList(platform::SceneObject& view, const char* name);
