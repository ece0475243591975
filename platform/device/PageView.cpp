/*
 * Simulates a web page view against a table of scripted answers, with no real browser behind it. A
 * load picks its answer at once, but every outcome is queued for a later frame and handed to the
 * page's callbacks from the PageViewCallbacks slot. Each queued delivery carries the load count of
 * its page, and a delivery whose count is out of date is dropped. Links without a scripted answer
 * load, except that file links are checked against the disk and the app's own folders. Scripts are
 * not run: one call form is parsed, and its text returns through the same queue.
 */
#include "platform/device/PageView.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"
#include "platform/data/PercentEncoding.h"
#include "platform/device/Application.h"

namespace platform {
namespace {

constexpr std::string_view kFileScheme = "file://";

// The file a "file://" link names: its path up to a query or fragment, with the escapes undone.
std::filesystem::path LocalPathOf(std::string_view link) {
  std::string_view path = link.substr(kFileScheme.size());
  path = path.substr(0, path.find_first_of("?#"));
  return std::filesystem::path(PercentDecoded(path));
}

// Whether `path`, with its links and ".." resolved, lies inside one of the app's own folders.
bool InsideAppFolders(const std::filesystem::path& path) {
  std::error_code ec;
  // The weak form accepts a path that does not exist, so a missing file inside the folders can
  // still be reported as not found rather than denied.
  const auto resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  if (ec) return false;
  for (const std::string& folder :
       {Application::StreamingAssetsFolder(), Application::TemporaryCacheFolder()}) {
    // A folder given as a URL is no path on disk; taken as one, it would be resolved against the
    // working directory.
    if (folder.empty() || folder.find("://") != std::string::npos) continue;
    const auto root = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
    if (ec) continue;
    // Compares whole path components, not characters: "/data/cache2/x" is not inside
    // "/data/cache". The folder itself does not count as inside either, since something must
    // remain after the root.
    const auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    if (rootEnd == root.end() && pathAt != resolved.end()) return true;
  }
  return false;
}

// Text of blanks alone gives an empty view, so callers test for empty before they read front().
std::string_view SkipBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

// A quoted string at the start of `text`, with \\, \' and \" escapes; `text` moves past it.
std::optional<std::string> ReadQuoted(std::string_view& text) {
  // `text` must not be empty. When the closing quote is missing the result is none and `text`
  // stays where it was.
  const char quote = text.front();
  std::string value;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == quote) {
      text.remove_prefix(i + 1);
      return value;
    }
    if (c == '\\') {
      // The character after a backslash is taken as it stands, so an escaped quote does not end
      // the string.
      if (++i == text.size()) return std::nullopt;
      value.push_back(text[i]);
    } else {
      value.push_back(c);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> EvaluatePageCall(std::string_view script, std::string_view userAgent,
                                            std::string_view location) {
  constexpr std::string_view kCall = "Hostra.call(";
  std::string_view rest = SkipBlanks(script);
  if (!rest.starts_with(kCall)) return std::nullopt;
  rest.remove_prefix(kCall.size());
  std::string value;
  // Each pass reads one operand, then "+" or ")". For Hostra.call('a' + "b"); the first pass adds
  // "a" and goes on at "+", the second adds "b" and meets ")", giving "ab". An empty argument or a
  // trailing "+" finds no operand and gives none.
  for (;;) {
    rest = SkipBlanks(rest);
    if (rest.empty()) return std::nullopt;
    if (rest.front() == '\'' || rest.front() == '"') {
      auto quoted = ReadQuoted(rest);
      if (!quoted) return std::nullopt;
      value += *quoted;
    } else if (rest.starts_with("navigator.userAgent")) {
      value += userAgent;
      rest.remove_prefix(std::string_view("navigator.userAgent").size());
    } else if (rest.starts_with("location.href")) {
      value += location;
      rest.remove_prefix(std::string_view("location.href").size());
    } else {
      return std::nullopt;
    }
    rest = SkipBlanks(rest);
    if (rest.empty()) return std::nullopt;
    if (rest.front() == '+') {
      rest.remove_prefix(1);
      continue;
    }
    if (rest.front() != ')') return std::nullopt;
    rest = SkipBlanks(rest.substr(1));
    // One semicolon may follow; anything else left over rejects the whole script.
    if (!rest.empty() && rest.front() == ';') rest = SkipBlanks(rest.substr(1));
    if (!rest.empty()) return std::nullopt;
    return value;
  }
}

std::string FileLink(std::string_view path) {
  std::string link(kFileScheme);
  for (std::size_t start = 0;;) {
    const auto slash = path.find('/', start);
    link += PercentEncoded(path.substr(start, slash - start));
    if (slash == std::string_view::npos) return link;
    link += '/';
    start = slash + 1;
  }
}

// --- PageView ----------------------------------------------------------------------------------

void PageView::Init(PageViewCallbacks callbacks, PageViewOptions options) {
  callbacks_ = std::move(callbacks);
  options_ = std::move(options);
  initialised_ = true;
}

void PageView::SetMargins(int left, int top, int right, int bottom, bool relative) {
  margins_ = {left, top, right, bottom, relative};
}

void PageView::SetTextZoom(int percent) { textZoom_ = percent; }

void PageView::SetVisibility(bool visible) { visible_ = visible; }

void PageView::LoadURL(const std::string& url) {
  if (!initialised_) {
    EngineLog::Warning("PageView: a load before Init is refused: " + url);
    return;
  }
  WebPages& pages = WebPages::Get();
  pages.Notify(WebPages::EventKind::Load, url);
  // Must come before the Schedule calls, which stamp deliveries with this count; raising it also
  // invalidates whatever an earlier load or script still had queued.
  ++load_;
  url_ = url;
  const PageAnswer answer = pages.AnswerFor(url);
  // Queued ahead of the answer, so that "started" comes first when both fall due in the same
  // frame.
  pages.Schedule(*this, 1, WebPages::Callback::Started, url);
  const int after = std::max(1, answer.afterFrames);
  switch (answer.kind) {
    case PageAnswer::Kind::Loaded:
      pages.Schedule(*this, after, WebPages::Callback::Loaded, url);
      if (!answer.cookies.empty()) pages.Schedule(*this, after, WebPages::Callback::Cookies, answer.cookies);
      break;
    case PageAnswer::Kind::Error:
      pages.Schedule(*this, after, WebPages::Callback::Error, answer.text);
      break;
    case PageAnswer::Kind::HttpError:
      pages.Schedule(*this, after, WebPages::Callback::HttpError, answer.text);
      break;
  }
}

void PageView::EvaluateJS(const std::string& script) {
  if (!initialised_) {
    EngineLog::Warning("PageView: a script before Init is refused");
    return;
  }
  WebPages& pages = WebPages::Get();
  pages.Notify(WebPages::EventKind::Script, script);
  // location.href reads the link of the latest LoadURL, even while that load's answer is still
  // pending.
  if (auto passed = EvaluatePageCall(script, pages.UserAgent(), url_))
    pages.Schedule(*this, 1, WebPages::Callback::FromPage, std::move(*passed));
}

// --- WebPages ----------------------------------------------------------------------------------

WebPages::WebPages() {
  // What a callback schedules waits for a later frame.
  Runtime::Current().AddPhaseWork(FrameSlot::PageViewCallbacks, [this] {
    pending_.DeliverDue(Runtime::Current().Frame(), [this](const Delivery& delivery) { Deliver(delivery); });
  });
}

WebPages& WebPages::Get() { return Runtime::Current().Facility<WebPages>(); }

void WebPages::Answer(std::string linkOrPattern, PageAnswer answer) {
  // Replacing in place keeps each pattern in the table once.
  for (auto& [pattern, existing] : answers_)
    if (pattern == linkOrPattern) {
      existing = std::move(answer);
      return;
    }
  answers_.emplace_back(std::move(linkOrPattern), std::move(answer));
}

PageAnswer WebPages::AnswerFor(const std::string& link) const {
  const PageAnswer* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& [pattern, answer] : answers_) {
    // An exact match wins at once, even over a pattern already held as best.
    if (pattern == link) return answer;
    if (pattern.ends_with('*')) {
      const std::string_view prefix(pattern.data(), pattern.size() - 1);
      if (link.starts_with(prefix) && (best == nullptr || prefix.size() > bestLength)) {
        best = &answer;
        bestLength = prefix.size();
      }
    }
  }
  if (best != nullptr) return *best;
  PageAnswer unscripted;
  if (link.starts_with(kFileScheme)) {
    const std::filesystem::path path = LocalPathOf(link);
    std::error_code ec;
    // An escape such as "%00" can decode to a NUL, at which system calls would cut the path short,
    // so it is refused before any disk lookup.
    if (path.native().find('\0') != std::string::npos || !InsideAppFolders(path)) {
      unscripted.kind = PageAnswer::Kind::Error;
      unscripted.text = "net::ERR_ACCESS_DENIED";
    } else if (!std::filesystem::is_regular_file(path, ec)) {
      unscripted.kind = PageAnswer::Kind::Error;
      unscripted.text = "net::ERR_FILE_NOT_FOUND";
    }
  }
  return unscripted;
}

void WebPages::Schedule(PageView& page, int afterFrames, Callback callback, std::string text) {
  pending_.Schedule(Runtime::Current().Frame() + afterFrames,
                    {Ref<PageView>(page), page.load_, callback, std::move(text)});
}

void WebPages::Notify(EventKind kind, const std::string& text) const {
  if (observer_) observer_(kind, text);
}

void WebPages::Deliver(const Delivery& delivery) {
  PageView* page = delivery.page.Get();
  // If load 1 still has "loaded" queued when load 2 begins, the page's count is 2 and the
  // delivery's is 1, so it is dropped.
  if (page == nullptr || !page->IsAlive() || page->load_ != delivery.load) return;
  // Callbacks are looked up at delivery, so a repeated Init also redirects what was already
  // queued.
  const PageViewCallbacks& callbacks = page->callbacks_;
  const std::function<void(const std::string&)>* target = nullptr;
  switch (delivery.callback) {
    case Callback::FromPage:
      target = &callbacks.fromPage;
      break;
    case Callback::Error:
      target = &callbacks.error;
      break;
    case Callback::HttpError:
      target = &callbacks.httpError;
      break;
    case Callback::Loaded:
      target = &callbacks.loaded;
      break;
    case Callback::Started:
      target = &callbacks.started;
      break;
    case Callback::Cookies:
      target = &callbacks.cookies;
      break;
  }
  if (target == nullptr || !*target) return;
  // A callback may load anew or destroy the page; it is handed a copy of its own text.
  const auto handler = *target;
  handler(delivery.text);
}

}  // namespace platform
