// The object tree of a screen view asset: a rectangle named after the view, with its view component
// starting hidden and its show and hide animations.
#pragma once

#include <string>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

inline constexpr double kScreenViewAnimationSeconds = 0.2;

template <class View>
platform::Prefab ScreenViewPrefab(std::string name) {
  return [name](platform::SceneObject& root) {
    root.SetName(name);
    root.AddComponent<platform::RectTransform>();
    auto& view = root.AddComponent<View>();
    view.showSeconds = kScreenViewAnimationSeconds;
    view.hideSeconds = kScreenViewAnimationSeconds;
    view.startHidden = true;
  };
}
