#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AssetFolders.h"
#include "PlatformFixture.h"
#include "platform/core/Runtime.h"
#include "platform/device/Android.h"
#include "platform/device/AndroidAnswersFile.h"
#include "platform/device/Application.h"
#include "platform/device/PageView.h"
#include "platform/device/WebRequest.h"

namespace {

using Texts = std::vector<std::string>;
using platform::PageAnswer;

// A page view whose callbacks write "fN kind text" into the journal.
class PageViewTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    platform::WebPages::Get().SetObserver([this](platform::WebPages::EventKind kind,
                                                 const std::string& text) {
      journal.push_back(Stamp() + (kind == platform::WebPages::EventKind::Load ? "load " : "script ") + text);
    });
  }
  std::string Stamp() const { return "f" + std::to_string(platform::Runtime::Current().Frame()) + " "; }
  std::function<void(const std::string&)> Note(const char* kind) {
    return [this, kind](const std::string& text) { journal.push_back(Stamp() + kind + " " + text); };
  }
  platform::PageView& MakePage() {
    auto& page = Rt().GetScene().CreateObject("PageView").AddComponent<platform::PageView>();
    page.Init({Note("fromPage"), Note("error"), Note("httpError"), Note("loaded"), Note("started"),
               Note("hooked"), Note("cookies")},
              {});
    return page;
  }
  Texts journal;
};

TEST_F(PageViewTest, ALoadStartsNextFrameAndEndsAsItsAnswerSays) {
  auto& pages = platform::WebPages::Get();
  pages.Answer("https://a.example/*", {PageAnswer::Kind::Loaded, "", "sid=1; lang=en", 3});
  pages.Answer("https://a.example/down/*", {PageAnswer::Kind::Error, "net::ERR_NAME_NOT_RESOLVED", "", 1});
  pages.Answer("https://a.example/gone", {PageAnswer::Kind::HttpError, "404", "", 2});
  auto& page = MakePage();
  page.LoadURL("https://a.example/offer");
  Frames(3);
  page.LoadURL("https://a.example/down/x");
  Frames(1);
  page.LoadURL("https://a.example/gone");
  Frames(2);
  page.LoadURL("https://unscripted.example/");
  Frames(2);
  EXPECT_EQ(journal, (Texts{
                         "f0 load https://a.example/offer",
                         "f1 started https://a.example/offer",
                         "f3 loaded https://a.example/offer",
                         "f3 cookies sid=1; lang=en",
                         "f3 load https://a.example/down/x",
                         "f4 started https://a.example/down/x",
                         "f4 error net::ERR_NAME_NOT_RESOLVED",
                         "f4 load https://a.example/gone",
                         "f5 started https://a.example/gone",
                         "f6 httpError 404",
                         "f6 load https://unscripted.example/",
                         "f7 started https://unscripted.example/",
                         "f8 loaded https://unscripted.example/",
                     }));
  EXPECT_EQ(page.Url(), "https://unscripted.example/");
}

TEST_F(PageViewTest, ANewLoadOrTheEndOfThePageDropsWhatWasStillToCome) {
  auto& page = MakePage();
  page.LoadURL("https://one.example/");
  page.LoadURL("https://two.example/");
  Frames(2);
  auto& gone = MakePage();
  gone.LoadURL("https://three.example/");
  gone.EvaluateJS("Hostra.call('x')");
  Rt().GetScene().Destroy(gone.Object());
  Frames(3);
  EXPECT_EQ(journal, (Texts{"f0 load https://one.example/", "f0 load https://two.example/",
                            "f1 started https://two.example/", "f2 loaded https://two.example/",
                            "f2 load https://three.example/", "f2 script Hostra.call('x')"}));
  EXPECT_EQ(platform::WebPages::Get().PendingDeliveries(), 0U);
}

// A callback that throws is logged as a failing hook is, and the next one due in its frame arrives.
TEST_F(PageViewTest, ACallbackThatThrowsLeavesTheNextCallbackOfItsFrame) {
  platform::WebPages::Get().Answer("https://a.example/", {PageAnswer::Kind::Loaded, "", "", 1});
  auto& page = Rt().GetScene().CreateObject("PageView").AddComponent<platform::PageView>();
  platform::PageViewCallbacks callbacks;
  callbacks.loaded = Note("loaded");
  callbacks.started = [](const std::string&) { throw 404; };
  page.Init(std::move(callbacks), {});
  page.LoadURL("https://a.example/");
  Frames(1);
  EXPECT_EQ(journal, (Texts{"f0 load https://a.example/", "f1 loaded https://a.example/"}));
  EXPECT_EQ(log.Tagged(), Texts{"error a page view callback failed"});
}

TEST_F(PageViewTest, AFileLinkEncodesEachSegmentOfThePath) {
  const struct {
    const char* path;
    const char* link;
  } cases[] = {
      {"/data/cache/Offer/index.html", "file:///data/cache/Offer/index.html"},
      {"/data/My Page #1/100% ?.html", "file:///data/My%20Page%20%231/100%25%20%3F.html"},
      {"/data/é+&=.html", "file:///data/%C3%A9%2B%26%3D.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::FileLink(c.path), c.link) << c.path;
}

// A local link opens the file its decoded path names, and only inside the app's own two folders.
TEST_F(PageViewTest, LocalFilesLoadWhenTheyExistInsideTheAppsFoldersAndNothingWorksBeforeInit) {
  const testing_support::TempFolder folder;
  const auto streaming = folder.Path() / "streaming";
  const auto cache = folder.Path() / "cache";
  std::filesystem::create_directories(streaming);
  std::filesystem::create_directories(cache / "My Page #1");
  platform::Application::SetStreamingAssetsFolder(streaming.string());
  platform::Application::SetTemporaryCacheFolder(cache.string());
  const auto odd = cache / "My Page #1" / "100% ?.html";
  for (const auto& file : {odd, streaming / "index.html", folder.Path() / "secret.html"})
    std::ofstream(file) << "<html></html>";

  const std::string loaded = "loaded", notFound = "error net::ERR_FILE_NOT_FOUND",
                    refused = "error net::ERR_ACCESS_DENIED";
  const struct {
    std::string link;
    std::string answer;
  } cases[] = {
      {platform::FileLink(odd.string()), loaded},
      {platform::FileLink((streaming / "index.html").string()) + "?v=2#top", loaded},
      {"file://" + odd.string(), notFound},  // unencoded, "#" begins the fragment
      {platform::FileLink((cache / "missing.html").string()), notFound},
      {platform::FileLink((folder.Path() / "secret.html").string()), refused},
      {platform::FileLink(cache.string()) + "/%2E%2E/secret.html", refused},
      {platform::FileLink(cache.string()) + "/%00.html", refused},
  };
  for (const auto& c : cases) {
    journal.clear();
    MakePage().LoadURL(c.link);
    Frames(2);
    ASSERT_EQ(journal.size(), 3u) << c.link;
    EXPECT_EQ(journal.back().substr(journal.back().find(' ') + 1),
              c.answer == loaded ? "loaded " + c.link : c.answer)
        << c.link;
  }

  auto& bare = Rt().GetScene().CreateObject("bare").AddComponent<platform::PageView>();
  bare.LoadURL("https://x.example/");
  bare.EvaluateJS("Hostra.call('x')");
  Frames(2);
  EXPECT_EQ(log.Tagged(), (Texts{"warn PageView: a load before Init is refused: https://x.example/",
                                 "warn PageView: a script before Init is refused"}));
}

TEST_F(PageViewTest, PageScriptsPassWhatTheyJoinToTheirCallNextFrame) {
  platform::WebPages::Get().SetUserAgent("UA/1");
  auto& page = MakePage();
  page.LoadURL("https://a.example/");
  Frames(2);
  journal.clear();
  page.EvaluateJS("Hostra.call('ua=' + navigator.userAgent)");
  page.EvaluateJS("alert(1)");
  Frames(1);
  EXPECT_EQ(journal, (Texts{"f2 script Hostra.call('ua=' + navigator.userAgent)", "f2 script alert(1)",
                            "f3 fromPage ua=UA/1"}));

  const struct {
    const char* script;
    std::optional<std::string> passed;
  } cases[] = {
      {"Hostra.call('a')", "a"},
      {"  Hostra.call( \"b\" + 'c' ) ; ", "bc"},
      {"Hostra.call('at ' + location.href + ' with ' + navigator.userAgent)", "at https://p/ with UA"},
      {R"(Hostra.call('it\'s \\ fine'))", R"(it's \ fine)"},
      {"Hostra.call('')", ""},
      {"Hostra.call()", std::nullopt},
      {"Hostra.call('a' +)", std::nullopt},
      {"Hostra.call('a') ; more()", std::nullopt},
      {"Hostra.call('unterminated)", std::nullopt},
      {"Hostra.call(document.cookie)", std::nullopt},
      {"hostra.call('a')", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::EvaluatePageCall(c.script, "UA", "https://p/"), c.passed) << c.script;
}

TEST_F(PageViewTest, AWebRequestServesFilesTheFrameAfterItIsMade) {
  const testing_support::TempFolder folder;
  std::ofstream(folder.Path() / "a.js", std::ios::binary) << std::string("x\0y", 3);
  const auto found = platform::WebRequest::Get("file://" + (folder.Path() / "a.js").string());
  const auto missing = platform::WebRequest::Get("file://" + (folder.Path() / "b.js").string());
  const auto remote = platform::WebRequest::Get("https://a.example/a.js");
  EXPECT_FALSE(found->IsDone());
  EXPECT_EQ(found->Bytes(), "");
  Frames(1);
  EXPECT_TRUE(found->Succeeded());
  EXPECT_EQ(found->Bytes(), std::string("x\0y", 3));
  EXPECT_TRUE(missing->IsDone());
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_EQ(missing->Error(), "the file cannot be opened");
  EXPECT_EQ(remote->Error(), "Cannot connect to destination host");
}

TEST_F(PageViewTest, TheAnswersFileScriptsTheWebView) {
  platform::AndroidSide side;
  platform::WebPages& pages = platform::WebPages::Get();
  ASSERT_EQ(platform::LoadAndroidAnswers(side, pages, R"({"webView": {
      "userAgent": "UA/2",
      "pages": {"https://a.example/*": {"answer": "httpError", "text": "503", "afterFrames": 4},
                "https://b.example/": {"cookies": "k=v"}}}})",
                                         "X"),
            std::nullopt);
  EXPECT_EQ(pages.UserAgent(), "UA/2");
  const PageAnswer a = pages.AnswerFor("https://a.example/x");
  EXPECT_EQ(a.kind, PageAnswer::Kind::HttpError);
  EXPECT_EQ(a.text, "503");
  EXPECT_EQ(a.afterFrames, 4);
  const PageAnswer b = pages.AnswerFor("https://b.example/");
  EXPECT_EQ(b.kind, PageAnswer::Kind::Loaded);
  EXPECT_EQ(b.cookies, "k=v");
  EXPECT_EQ(b.afterFrames, 2);

  const struct {
    const char* json;
    const char* problem;
  } bad[] = {
      {R"({"webView": []})", "\"webView\" must be an object"},
      {R"({"webView": {"agent": "x"}})", "webView: bad member \"agent\""},
      {R"({"webView": {"pages": {"l": 1}}})", "the answer of the page l must be an object"},
      {R"({"webView": {"pages": {"l": {"answer": "maybe"}}}})",
       "page l: \"answer\" must be loaded, error or httpError"},
      {R"({"webView": {"pages": {"l": {"afterFrames": 0}}}})", "page l: bad member \"afterFrames\""},
  };
  for (const auto& c : bad)
    EXPECT_EQ(platform::LoadAndroidAnswers(side, pages, c.json, "X"), c.problem) << c.json;
}

}  // namespace
