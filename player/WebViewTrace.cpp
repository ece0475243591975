/*
 * Turns page view events into `web` trace lines through an observer that refers to the trace,
 * which must outlive it.
 */
#include "player/WebViewTrace.h"

#include "platform/device/PageView.h"

namespace player {

void TraceWebView(Trace& trace) {
  platform::WebPages::Get().SetObserver(
      [&trace](platform::WebPages::EventKind kind, const std::string& text) {
        trace.Line("web", (kind == platform::WebPages::EventKind::Load ? "load " : "script ") + text);
      });
}

}  // namespace player
