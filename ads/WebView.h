// The web-view screen of the partner offer: five frames after Init it opens a page view below a
// 120-unit top bar and loads the link, either a remote page or a local page copied from the app's
// streaming assets into its temporary cache; the page's callbacks are written to the log.
#pragma once

#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/device/PageView.h"
#include "platform/events/Disposable.h"

// Rules beyond the page-load sequence:
// - The page view lives while the screen is enabled: disabling the screen (its return to the pool,
//   say) destroys it and ends a load still waiting to start or still copying a local page.
// - A local page's link is a relative path inside the streaming assets; an absolute one, or one that
//   holds "..", is refused. It names the page's ".html" file, which comes with a ".jpg" and a ".js"
//   of the same name; when one of the three cannot be read or copied, the error is logged and the
//   screen closes.
// - A new Init replaces a load that has not started and the page view of an earlier one.
// - What Init's mask hides never reaches the log, in any line of the page's callbacks.
class WebView : public platform::Component {
 public:
  // A text of the link that must stay out of the log (a device identifier, say), and what the log
  // shows in its place. An empty text hides nothing.
  struct LogMask {
    std::string hidden;
    std::string shownAs;
    std::string Applied(std::string text) const;
  };

  void Init(std::string url, LogMask mask = {});
  // Gives the screen back to the object pool; its close control calls it.
  void Close();

  // The page view of the current load; none before the load starts and after the screen is disabled.
  platform::Ref<platform::PageView> _pageView;

  // The page view's callbacks: each writes its line to the log; "loaded" then asks the page for its
  // user agent. The cookies' line carries their count only; every line goes through the mask.
  static platform::PageViewCallbacks LoggingCallbacks(platform::Ref<platform::PageView> page,
                                                      LogMask mask = {});
  // "<N cookies>" for a cookie text "name=value; name=value".
  static std::string CookieCount(const std::string& cookies);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  platform::Sequence LoadPage(std::string url);
  // Logs why the local page cannot be shown and closes the screen.
  void FailLocalPage(const std::string& why);
  void DestroyPageView();

  LogMask _logMask;
  platform::Disposable _initTimer;
  platform::OwnedSequence _pageLoad;
};
