/*
 * Both sizes are read from the current runtime on every call.
 */
#include "platform/Application.h"

#include "platform/Runtime.h"

namespace platform {

int Display::Width() { return Runtime::Current().ScreenWidth(); }
int Display::Height() { return Runtime::Current().ScreenHeight(); }

}  // namespace platform
