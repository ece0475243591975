// Keeps a rectangle at a width-to-height ratio. Headless, the ratio is the state layout code sets and
// tests read; no rectangle is resized.
#pragma once

#include "platform/core/Scene.h"

namespace platform {

class AspectRatioFitter : public Component {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

  // Editor data.
  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;
};

}  // namespace platform
