// Writes `web load LINK` for every link a page view loads and `web script TEXT` for every script it
// runs, from now on.
#pragma once

#include "player/Trace.h"

namespace player {

void TraceWebView(Trace& trace);

}  // namespace player
