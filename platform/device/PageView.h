// The in-app web view: a page view that loads a link over the app's screen and talks back through
// text callbacks, and runs scripts in its page. On this desktop the page view is a stand-in that
// answers loads from a table (WebPages) and understands one kind of page script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/events/DueQueue.h"

namespace platform {

// What the page view reports, each as one text.
struct PageViewCallbacks {
  std::function<void(const std::string&)> fromPage;   // what a page script passed to "Hostra.call"
  std::function<void(const std::string&)> error;      // the load failed: the error text
  std::function<void(const std::string&)> httpError;  // the server answered an error: its status code
  std::function<void(const std::string&)> loaded;     // the page has loaded: its link
  std::function<void(const std::string&)> started;    // the page began to load: its link
  std::function<void(const std::string&)> hooked;     // the page opened a link of a hooked scheme
  std::function<void(const std::string&)> cookies;    // the page's cookies, "name=value; name=value"
};

// How the page view is made. The last five concern other platforms' web engines.
struct PageViewOptions {
  bool transparent = false;
  bool zoom = true;
  std::string userAgent;  // empty: the engine's own
  int radius = 0;
  int forceDarkMode = 0;  // 0: as the system says
  bool otherEngineEnabled = true;
  int otherEngineContentMode = 0;
  bool allowsLinkPreview = true;
  bool allowsBackForwardGestures = true;
  bool separateWindow = false;
};

struct PageViewMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool relative = false;  // false: absolute units
};

// Rules of the stand-in (frame F is the frame of the call, or the last one started between steps):
// - Nothing works before Init; a load or script asked then is refused with a warning line.
// - LoadURL: "started" with the link arrives at F + 1; the answer arrives at F + its afterFrames
//   (at least 1, after "started" when both are due together): "loaded" with the link, followed by
//   "cookies" when the answer has some; or "error" or "httpError" with the answer's text. A new load
//   drops what an earlier one had still to deliver, and so does the page view's destruction.
// - EvaluateJS understands "Hostra.call(EXPRESSION)" (a trailing ";" allowed), where EXPRESSION joins
//   with "+" quoted strings, navigator.userAgent and location.href; what it makes arrives through
//   "fromPage" at F + 1, unless a load comes first. Any other script does nothing.
// - Callbacks arrive on the main thread in the frame's PageViewCallbacks slot; one that throws is
//   logged and the others still arrive. No page of the stand-in opens a hooked link, so "hooked"
//   never comes.
class PageView : public Component {
 public:
  void Init(PageViewCallbacks callbacks, PageViewOptions options);
  void SetMargins(int left, int top, int right, int bottom, bool relative = false);
  void SetTextZoom(int percent);
  void SetVisibility(bool visible);
  void LoadURL(const std::string& url);
  void EvaluateJS(const std::string& script);

  // What a test or the player's dump reads.
  bool IsInitialised() const { return initialised_; }
  const PageViewOptions& Options() const { return options_; }
  const PageViewMargins& Margins() const { return margins_; }
  int TextZoom() const { return textZoom_; }
  bool IsVisible() const { return visible_; }
  // The link last loaded; "about:blank" before any.
  const std::string& Url() const { return url_; }

 private:
  friend class WebPages;
  bool initialised_ = false;
  PageViewCallbacks callbacks_;
  PageViewOptions options_;
  PageViewMargins margins_;
  int textZoom_ = 100;
  bool visible_ = false;
  std::string url_ = "about:blank";
  std::uint64_t load_ = 0;  // counts the loads, so an earlier one's deliveries are dropped
};

// The stand-in's answer to the load of a link.
struct PageAnswer {
  enum class Kind { Loaded, Error, HttpError };
  Kind kind = Kind::Loaded;
  std::string text;     // the error text, or the HTTP status code
  std::string cookies;  // "name=value; name=value", sent after "loaded"; empty: none
  int afterFrames = 2;
};

// The stand-in's side of the web, one per runtime. Rules:
// - A link's answer is the one scripted for exactly that link, else the one of the longest scripted
//   pattern that ends in "*" and whose text before it begins the link. Unscripted, a "file://" link
//   opens the file its path names once decoded (up to a "?" or "#", percent escapes undone): a
//   path outside the streaming assets and the temporary cache (Application) fails with
//   "net::ERR_ACCESS_DENIED", a missing file with "net::ERR_FILE_NOT_FOUND", and any other file
//   loads; any other link loads, with no cookies.
// - The observer sees every load and every script, as they are asked.
class WebPages {
 public:
  enum class EventKind { Load, Script };
  using Observer = std::function<void(EventKind, const std::string& text)>;

  WebPages();
  WebPages(const WebPages&) = delete;
  WebPages& operator=(const WebPages&) = delete;

  static WebPages& Get();

  void Answer(std::string linkOrPattern, PageAnswer answer);
  PageAnswer AnswerFor(const std::string& link) const;
  // What navigator.userAgent reads in every page.
  void SetUserAgent(std::string userAgent) { userAgent_ = std::move(userAgent); }
  const std::string& UserAgent() const { return userAgent_; }
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

  std::size_t PendingDeliveries() const { return pending_.Size(); }

 private:
  friend class PageView;
  enum class Callback { FromPage, Error, HttpError, Loaded, Started, Cookies };
  struct Delivery {
    Ref<PageView> page;
    std::uint64_t load;
    Callback callback;
    std::string text;
  };
  void Schedule(PageView& page, int afterFrames, Callback callback, std::string text);
  void Notify(EventKind kind, const std::string& text) const;
  void Deliver(const Delivery& delivery);

  std::vector<std::pair<std::string, PageAnswer>> answers_;
  std::string userAgent_ = "Mozilla/5.0 (Linux; Android 13; Desktop stand-in) AppleWebKit/537.36 Mobile";
  Observer observer_;
  DueQueue<Delivery> pending_{"a page view callback"};
};

// The "file://" link of a local file: each segment of `path` percent-encoded, the "/" between them
// kept, so a blank, "#", "%" or "?" in a name stays part of the path.
std::string FileLink(std::string_view path);

// The text a page script "Hostra.call(EXPRESSION)" passes, as the stand-in works it out; none for a
// script of any other form. For tests of the stand-in.
std::optional<std::string> EvaluatePageCall(std::string_view script, std::string_view userAgent,
                                            std::string_view location);

}  // namespace platform
