// A skeletal animation component: the animation it plays, by name. Headless, so only the name, the
// loop setting it started with and when it started are kept.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Scene.h"

namespace platform {

// Rules:
// - Setting the name of the animation that is current, with the loop setting it started with,
//   does nothing: the animation goes on and does not restart.
// - Any other name (or the same one with another loop setting) starts that animation from its
//   beginning. An empty name clears the animation.
class SkeletonAnimation : public Component {
 public:
  // Editor data: whether animations started from now on loop.
  bool loop = true;

  const std::string& AnimationName() const { return name_; }
  void SetAnimationName(std::string_view name);

  // How many times an animation has started, and the simulated time of the last start.
  int StartCount() const { return starts_; }
  double StartTime() const { return startTime_; }

 private:
  std::string name_;
  bool startedLooping_ = true;
  int starts_ = 0;
  double startTime_ = 0;
};

}  // namespace platform
