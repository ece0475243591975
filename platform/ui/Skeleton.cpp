/*
 * Turns a changed name or loop setting into a counted, time-stamped start, except for an empty
 * name.
 */
#include "platform/ui/Skeleton.h"

#include "platform/core/Runtime.h"

namespace platform {

void SkeletonAnimation::SetAnimationName(std::string_view name) {
  if (name == name_ && loop == startedLooping_) return;
  name_.assign(name);
  startedLooping_ = loop;
  if (name_.empty()) return;
  ++starts_;
  startTime_ = Runtime::Current().Now();
}

}  // namespace platform
