#include "platform/device/SoundEffects.h"

#include "platform/core/Runtime.h"

namespace platform {

SoundEffects& SoundEffects::Current() { return Runtime::Current().Facility<SoundEffects>(); }

}  // namespace platform
