/*
 * The default broker is the current runtime's facility, not a process-wide static.
 */
#include "platform/EventBroker.h"

#include "platform/Runtime.h"

namespace platform {

EventBroker& EventBroker::Default() { return Runtime::Current().Facility<EventBroker>(); }

}  // namespace platform
