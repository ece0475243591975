/*
 * Looks the broker up in the current runtime, so callers share one.
 */
#include "platform/events/EventBroker.h"

#include "platform/core/Runtime.h"

namespace platform {

EventBroker& EventBroker::Default() { return Runtime::Current().Facility<EventBroker>(); }

}  // namespace platform
