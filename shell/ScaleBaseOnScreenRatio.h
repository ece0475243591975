// Scales an object by the screen's aspect ratio: its scale at 16:9, moving linearly to another scale
// towards 23:9 and longer screens, or towards unfolded (nearly square) screens.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

class ScaleBaseOnScreenRatio : public platform::Component {
 public:
  static constexpr float Ratio_16_9 = 16.0f / 9.0f;
  static constexpr float Ratio_23_9 = 23.0f / 9.0f;
  static constexpr float Unfolded = 1.2488688f;

  // Editor data.
  platform::Vector3 scaleAt169{1, 1, 1};
  platform::Vector3 scaleAt239{1, 1, 1};
  platform::Vector3 scaleAtUnfold{1, 1, 1};

  // Applies the scale for the ratio cached by the root. The component calls it one frame after each
  // enabling.
  void Active239();

  // The editor's check of the values: a zero scale at 16:9 becomes (1, 1, 1).
  void OnValidate();

  // The arithmetic, in single precision. `ratio` is width over height, portrait or landscape alike.
  // t is the way from 16:9 towards the target scale, clamped to 0..1; the unclamped value is kept for
  // tests of the formula.
  struct Blend {
    float rawT;
    float t;
    bool towardsLong;  // the target is scaleAt239; otherwise scaleAtUnfold
  };
  static Blend BlendFor(float ratio);
  static platform::Vector3 ScaleFor(float ratio, const platform::Vector3& at169,
                                    const platform::Vector3& at239, const platform::Vector3& atUnfold);

 protected:
  void OnEnabled() override;
};
