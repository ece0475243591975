// A canvas group: whether the controls below it take input and whether it blocks touches. Headless,
// both are plain state that the tiles and advertisement slots set and tests read.
#pragma once

#include "platform/core/Scene.h"

namespace platform {

class CanvasGroup : public Component {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;  // blocks touches
  float alpha = 1;
};

}  // namespace platform
