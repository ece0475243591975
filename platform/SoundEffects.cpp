/*
 * The instance is looked up through the current runtime on each call.
 */
#include "platform/SoundEffects.h"

#include "platform/Runtime.h"

namespace platform {

SoundEffects& SoundEffects::Current() { return Runtime::Current().Facility<SoundEffects>(); }

}  // namespace platform
