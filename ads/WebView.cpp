/*
 * Shows one web page at a time inside the screen and logs what the page reports. Init arms a frame
 * timer, the timer starts LoadPage as an owned sequence, and LoadPage makes the page view and then
 * either hands it a web link or first copies three local files to the cache. Disabling the screen
 * undoes this in turn: timer, sequence, page view. Local failures all go through FailLocalPage,
 * which logs and closes the screen. The log mask is copied into the page's callbacks, so they do
 * not reach back into the screen for it.
 */
#include "ads/WebView.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "platform/core/EngineLog.h"
#include "platform/core/Transform.h"
#include "platform/data/BoundedRead.h"
#include "platform/data/ObjectPool.h"
#include "platform/device/Application.h"
#include "platform/device/WebRequest.h"
#include "platform/events/FrameTimer.h"

namespace {

constexpr int kInitDelayFrames = 5;
constexpr int kTopBarHeight = 120;
constexpr int kTextZoomPercent = 100;
constexpr const char* kUserAgentScript = "Hostra.call('ua=' + navigator.userAgent)";

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty, since an empty one matches at
  // every position.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The folder and the path within it, as a path join does; a folder that is a link keeps its "/".
std::string Joined(const std::string& folder, const std::string& path) {
  if (folder.empty()) return path;
  const char last = folder.back();
  return last == '/' || last == '\\' ? folder + path : folder + "/" + path;
}

// A relative path that stays inside the folder it is joined to.
bool IsInsideFolder(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.size() > 1 && path[1] == ':') return false;  // a drive letter
  // Two dots are refused anywhere, even within a name: "a..b.html" fails just as "../b.html" does.
  return path.find("..") == std::string::npos;
}

}  // namespace

std::string WebView::CookieCount(const std::string& cookies) {
  int count = 0;
  std::size_t start = 0;
  while (start <= cookies.size()) {
    // After the last semicolon find gives npos, which is cut to the text's size, so the next start
    // lies past the end and the loop stops. For "a=1; b=2" the pieces end at 3 and 8, and the
    // count is 2.
    const auto end = std::min(cookies.find(';', start), cookies.size());
    // Blank pieces are not counted, so an empty text gives "<0 cookies>" and a trailing semicolon
    // adds nothing.
    if (cookies.find_first_not_of(" \t", start) < end) ++count;
    start = end + 1;
  }
  return "<" + std::to_string(count) + (count == 1 ? " cookie>" : " cookies>");
}

std::string WebView::LogMask::Applied(std::string text) const {
  // The check for an empty hidden text is needed: ReplaceAll would find it at every position.
  return hidden.empty() ? text : ReplaceAll(std::move(text), hidden, shownAs);
}

platform::PageViewCallbacks WebView::LoggingCallbacks(platform::Ref<platform::PageView> page, LogMask mask) {
  const auto line = [mask](const char* name) {
    return [name, mask](const std::string& text) {
      platform::EngineLog::Info(std::string(name) + "[" + mask.Applied(text) + "]");
    };
  };
  platform::PageViewCallbacks callbacks;
  callbacks.fromPage = line("CallFromJS");
  callbacks.error = line("CallOnError");
  callbacks.httpError = line("CallOnHttpError");
  callbacks.started = line("CallOnStarted");
  callbacks.hooked = line("CallOnHooked");
  callbacks.loaded = [page, mask](const std::string& text) {
    platform::EngineLog::Info("CallOnLoaded[" + mask.Applied(text) + "]");
    // The page may be gone by the time this callback runs, so it is looked up through the
    // reference first.
    if (platform::PageView* live = page.Get()) live->EvaluateJS(kUserAgentScript);
  };
  // The cookies may hold a session: their values stay out of the log.
  callbacks.cookies = [](const std::string& text) {
    platform::EngineLog::Info("CallOnCookies[" + CookieCount(text) + "]");
  };
  return callbacks;
}

void WebView::OnEnabled() {
  platform::Component::OnEnabled();
  if (auto* rect = Object().GetComponent<platform::RectTransform>()) {
    // Anchors at the parent's opposite corners with zero offsets make the screen fill its parent.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->offsetMin = {0, 0};
    rect->offsetMax = {0, 0};
  }
}

void WebView::OnDisabled() {
  platform::Component::OnDisabled();
  _initTimer.Dispose();
  _pageLoad.Reset();
  DestroyPageView();
}

void WebView::Init(std::string url, LogMask mask) {
  _initTimer.Dispose();
  _logMask = std::move(mask);
  const platform::Ref<WebView> self(this);
  // The callback holds a reference, not a bare pointer, and checks that the screen still exists
  // and is active before it loads anything.
  _initTimer = platform::FrameTimer::After(kInitDelayFrames, [self, url = std::move(url)] {
    WebView* live = self.Get();
    if (live == nullptr || !live->IsAlive() || !live->Object().ActiveInHierarchy()) return;
    live->_pageLoad.Reset();
    live->_pageLoad = platform::SequenceScheduler::Global().RunOwned(live->LoadPage(url));
  });
}

void WebView::Close() { platform::ObjectPool::GiveBack(Object()); }

void WebView::DestroyPageView() {
  if (platform::PageView* page = _pageView.Get()) page->Object().GetScene().Destroy(page->Object());
  _pageView = nullptr;
}

void WebView::FailLocalPage(const std::string& why) {
  platform::EngineLog::Error("WebView: " + _logMask.Applied(why));
  Close();
}

platform::Sequence WebView::LoadPage(std::string url) {
  // The earlier page view goes first, so the screen holds one at most.
  DestroyPageView();
  auto& page = Object().GetScene().CreateObject("PageView").AddComponent<platform::PageView>();
  _pageView = platform::Ref<platform::PageView>(page);
  platform::PageViewOptions options;
  options.transparent = false;
  options.zoom = true;
  options.userAgent = "";
  options.radius = 0;
  options.forceDarkMode = 0;
  page.Init(LoggingCallbacks(_pageView, _logMask), options);
  page.SetMargins(0, kTopBarHeight, 0, 0, false);
  page.SetTextZoom(kTextZoomPercent);
  page.SetVisibility(true);

  // The prefix alone decides: "http" and "https" links go straight to the page view, and anything
  // else is taken as a local path.
  if (url.starts_with("http")) {
    page.LoadURL(ReplaceAll(url, " ", "%20"));
    co_return;
  }
  // A local page: its link is read and written inside the app's own folders only.
  if (!IsInsideFolder(url)) {
    FailLocalPage("the local page " + url + " is refused: it must be a path inside the streaming assets");
    co_return;
  }
  const std::string streaming = platform::Application::StreamingAssetsFolder();
  const std::string cache = platform::Application::TemporaryCacheFolder();
  // The ".html" file comes last, so its picture and script are already in the cache when the page
  // loads. For "offer/a.html" the copies are "offer/a.jpg", "offer/a.js" and "offer/a.html".
  for (const char* extension : {".jpg", ".js", ".html"}) {
    const std::string path = ReplaceAll(url, ".html", extension);
    const std::string source = Joined(streaming, path);
    const std::string destination = Joined(cache, path);
    std::string bytes;
    // A streaming folder that is itself a link cannot be opened as a file, so it is read by a web
    // request, waiting frame by frame.
    if (source.find("://") != std::string::npos) {
      const auto request = platform::WebRequest::Get(source);
      while (!request->IsDone()) co_yield platform::kNextFrame;
      if (!request->Succeeded()) {
        FailLocalPage("missing local page file " + source + ": " + request->Error());
        co_return;
      }
      bytes = request->Bytes();
    } else {
      auto read = platform::ReadFileBounded(source);
      if (!read.Ok()) {
        FailLocalPage("missing local page file " + source + ": it " + read.Problem());
        co_return;
      }
      bytes = std::move(read.text);
    }
    std::error_code ec;
    // The error code is not examined here: a folder that could not be made shows up as a failed
    // stream below.
    std::filesystem::create_directories(std::filesystem::path(destination).parent_path(), ec);
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing before the check flushes the buffered bytes, so a late write error is caught too,
    // and the file is complete before the page opens it.
    out.close();
    if (!out) {
      FailLocalPage("cannot copy the local page file to " + destination);
      co_return;
    }
    if (std::string_view(extension) == ".html") {
      if (platform::PageView* live = _pageView.Get()) live->LoadURL(platform::FileLink(destination));
      co_return;
    }
  }
}
