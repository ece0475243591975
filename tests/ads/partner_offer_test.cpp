/*
 * Follows a partner offer from the drawing of its button to the page it opens, checking the link,
 * the pooling, the timing and the log. A container from the object pool shows one design; a press
 * on it puts a web view screen on the popup canvas, and the screen loads its page five frames
 * later, or later still if local files must be fetched first. Page loads, scripts and, after
 * RecordLog, log lines share one journal, in order and stamped with their frame. Local pages load
 * from a cache folder, and the advertising identifier is masked in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AssetFolders.h"
#include "RootFixture.h"
#include "ads/AdFlyButton.h"
#include "ads/AdFlyHost.h"
#include "ads/AdFlyView.h"
#include "ads/WebView.h"
#include "foundation/GameConstants.h"
#include "foundation/IRandomService.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/Transform.h"
#include "platform/data/ObjectPool.h"
#include "platform/device/Application.h"
#include "platform/device/PageView.h"
#include "platform/ui/UiTags.h"
#include "platform/ui/Widgets.h"
#include "shell/AppScene.h"

using platform::SceneObject;
using Texts = std::vector<std::string>;

namespace {

// Answers GetInt from a list, and notes the range of every draw.
class ListedRandom : public IRandomService {
 public:
  // Used up from the front; once it is empty GetInt answers the lower bound, so a test that lists
  // nothing gets the first design.
  std::vector<int> answers;
  std::vector<std::pair<int, int>> asked;
  int GetRandomIndex(std::span<const int>) override { return 0; }
  float GetFloat(float min, float, bool) override { return min; }
  float GetFloat(bool) override { return 0; }
  int GetInt(int min, int max) override {
    asked.emplace_back(min, max);
    const int answer = answers.empty() ? min : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    return answer;
  }
};

// The test's way to the hook's protected steps, as a screen's controller uses them.
class OfferHost : public AdFlyHost {
 public:
  using AdFlyHost::CloseAdFly;
  using AdFlyHost::SpawnAdFly;
};

class PartnerOfferTest : public testing_support::RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    CreateRoot();
    RegisterAppAssets();
    auto& scene = Rt().GetScene();
    // Nothing hands this canvas to the offer's button, which has to find it in the scene when it
    // is pressed.
    popupCanvas = &scene.CreateObject("UIPopup");
    popupCanvas->AddComponent<platform::RectTransform>();
    popupCanvas->AddComponent<platform::UiTag>("UIPopup", "Canvas");
    anchor = &scene.CreateObject("adFlTransform").AddComponent<platform::RectTransform>();
    platform::Application::SetStreamingAssetsFolder(
        (std::filesystem::path(PRANK_BUNDLED_ASSETS_DIR) / "StreamingAssets").string());
    platform::Application::SetTemporaryCacheFolder((data.Path() / "cache").string());
    platform::WebPages::Get().SetUserAgent("UA/1");
    platform::WebPages::Get().SetObserver([this](platform::WebPages::EventKind kind,
                                                 const std::string& text) {
      journal.push_back(Stamp() + (kind == platform::WebPages::EventKind::Load ? "load " : "script ") + text);
    });
    log.Clear();
  }

  // Puts the frame first, so comparing journal entries checks when an event came along with its
  // text: a load at frame 5 starts with f5.
  std::string Stamp() const { return "f" + std::to_string(platform::Runtime::Current().Frame()) + " "; }
  // The log lines, each stamped with its frame.
  void RecordLog() {
    // A test that does not call this has page loads and scripts alone in its journal. Log lines
    // join the same list, so their order against the page events can be checked.
    logSink = platform::EngineLog::AddSink(
        [this](const platform::LogLine& line) { journal.push_back(Stamp() + line.text); });
  }
  void TearDown() override {
    // The sink writes into this object's journal, so it has to go before the members are
    // destroyed, and before the base class's teardown can log into it. 0 stands for no sink.
    if (logSink != 0) platform::EngineLog::RemoveSink(logSink);
    RootFixture::TearDown();
  }

  AdFlyView& SpawnContainer() {
    SceneObject* container = platform::ObjectPool::Spawn(GameConstants::AdFlyViewPrefab, &anchor->Object());
    return *container->GetComponent<AdFlyView>();
  }
  WebView& SpawnScreen() {
    return *platform::ObjectPool::Spawn(GameConstants::WEBVIEW_PREFAB, popupCanvas)->GetComponent<WebView>();
  }

  testing_support::TempFolder data;
  SceneObject* popupCanvas = nullptr;
  platform::RectTransform* anchor = nullptr;
  Texts journal;
  int logSink = 0;
};

// --- The link ----------------------------------------------------------------------------------

TEST_F(PartnerOfferTest, TheAdvertisingIdentifierIsPercentEncodedIntoTheLink) {
  // The link up to its placeholder. The cases compare whole links with this base plus the encoded
  // identifier, which also shows that nothing follows the placeholder.
  const std::string base = GameConstants::AdFlyLink.substr(0, GameConstants::AdFlyLink.find("{0}"));
  ASSERT_TRUE(base.ends_with("&adid="));
  // A null identifier gives the same link as an empty one. Left unencoded, the & in the fifth case
  // would begin another parameter and the # would cut off the rest as a fragment. The é becomes
  // two escapes because its UTF-8 form has two bytes, and the four marks in the last case are
  // unreserved, so they stay.
  const struct {
    TavroSdk::NullableString id;
    std::string inLink;
  } cases[] = {
      {"38400000-8cf0-11bd-b23e-10b96e40000d", "38400000-8cf0-11bd-b23e-10b96e40000d"},
      {"", ""},
      {std::nullopt, ""},
      {"ad id 1", "ad%20id%201"},
      {"x&partner=other#top", "x%26partner%3Dother%23top"},
      {"a+b/c?d%e", "a%2Bb%2Fc%3Fd%25e"},
      {"é", "%C3%A9"},
      {"-._~", "-._~"},
  };
  for (const auto& c : cases) EXPECT_EQ(AdFlyButton::PartnerLink(c.id), base + c.inLink) << c.inLink;
}

// --- The container and its nine designs --------------------------------------------------------

TEST_F(PartnerOfferTest, EachShowingDrawsOneOfNineDesignsAndPlacesItUnderTheContent) {
  ListedRandom random;
  // The design's number is the drawn index plus one: 0 gives AdflyButton_1 and 8 gives
  // AdflyButton_9.
  random.answers = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<std::string> shown;
  for (int i = 0; i < 9; ++i) {
    AdFlyView& container = SpawnContainer();
    container.Show(random);
    SceneObject* button = container._buttonInstance.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Parent(), &container.contentContainer->Object());
    EXPECT_EQ(button->GetComponent<platform::RectTransform>()->AnchoredPosition(),
              (platform::Vector2{0, -36}));
    ASSERT_NE(button->GetComponent<AdFlyButton>(), nullptr);
    shown.push_back(button->Name());
    container.Close();
  }
  EXPECT_EQ(shown, (Texts{"AdflyButton_1", "AdflyButton_2", "AdflyButton_3", "AdflyButton_4", "AdflyButton_5",
                          "AdflyButton_6", "AdflyButton_7", "AdflyButton_8", "AdflyButton_9"}));
  // One draw per showing, with 9 as an exclusive upper bound; a drawn 9 would ask for a tenth
  // design.
  EXPECT_EQ(random.asked, (std::vector<std::pair<int, int>>(9, {0, 9})));

  // The app's own random service reaches every design.
  auto& service = ServiceLocator::Instance().Resolve<IRandomService>();
  std::set<std::string> designs;
  // With even draws the chance of missing a given design 300 times is (8/9)^300, so one of the
  // nine is absent in about 4 of 10^15 runs and the check does not fail by bad luck.
  for (int i = 0; i < 300; ++i) {
    AdFlyView& container = SpawnContainer();
    container.Show(service);
    designs.insert(container._buttonInstance->Name());
    container.Close();
  }
  EXPECT_EQ(designs.size(), 9U);
}

TEST_F(PartnerOfferTest, CloseGivesBackTheButtonAndThenTheContainerOnce) {
  ListedRandom random;
  random.answers = {4};
  AdFlyView& container = SpawnContainer();
  container.Show(random);
  SceneObject& button = *container._buttonInstance;
  container.Close();
  EXPECT_FALSE(button.ActiveSelf());
  EXPECT_FALSE(container.Object().ActiveSelf());
  EXPECT_EQ(platform::ObjectPool::PooledCount("AdFlyAds/AdflyButton_5"), 1U);
  EXPECT_EQ(platform::ObjectPool::PooledCount(GameConstants::AdFlyViewPrefab), 1U);
  // If this put the container into the pool again, two later spawns could share one object.
  container.Close();
  EXPECT_EQ(platform::ObjectPool::PooledCount(GameConstants::AdFlyViewPrefab), 1U);
  EXPECT_EQ(log.Tagged(), Texts{}) << "a second close gives nothing back again";
}

TEST_F(PartnerOfferTest, TheHookSpawnsTheOfferUnderItsAnchorAndClosesAndForgetsIt) {
  OfferHost host;
  host.adFlTransform = anchor;
  host.SpawnAdFly();
  AdFlyView* offer = host._adFlyInstance.Get();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->Object().Parent(), &anchor->Object());
  EXPECT_NE(offer->_buttonInstance.Get(), nullptr);
  EXPECT_EQ(log.Tagged(), Texts{"log <color=#00ff00>Show adfly</color>"});
  // The pointer offer stays usable after this: the pool switches the container off and keeps it,
  // while the host forgets it.
  host.CloseAdFly();
  EXPECT_EQ(host._adFlyInstance, nullptr);
  EXPECT_FALSE(offer->Object().ActiveSelf());
  host.CloseAdFly();  // nothing held: nothing to close
}

// --- The button and the web view ---------------------------------------------------------------

TEST_F(PartnerOfferTest, APressOpensTheWebViewOnThePopupCanvasAndARemotePageLoadsFiveFramesLater) {
  // The blank makes the raw and the encoded identifier differ, so the page's link has to hold
  // id%207.
  bridge_->texts["GetAdsId"] = "id 7";
  ListedRandom random;
  AdFlyView& container = SpawnContainer();
  container.Show(random);
  Frames(1);  // the button starts
  RecordLog();
  ASSERT_TRUE(container._buttonInstance->GetComponent<platform::Button>()->Tap());
  SceneObject* screen = popupCanvas->FindChild("WebView");
  ASSERT_NE(screen, nullptr);
  WebView& webView = *screen->GetComponent<WebView>();
  Frames(4);
  EXPECT_EQ(webView._pageView, nullptr) << "nothing before the fifth frame";
  Frames(4);
  // The page loads the link with the identifier; the log shows the link without it.
  const std::string link = AdFlyButton::PartnerLink("id 7");
  const std::string logged = AdFlyButton::LoggedPartnerLink();
  ASSERT_TRUE(logged.ends_with("&adid=<advertising id>")) << logged;
  // The press at frame 1 logs at once. The load follows five frames later at 6, the page reports
  // its start at 7 and its end at 8, the end sends the script in the same frame, and the script's
  // answer comes back at 9.
  EXPECT_EQ(journal, (Texts{
                         "f1 " + logged,
                         "f6 load " + link,
                         "f7 CallOnStarted[" + logged + "]",
                         "f8 CallOnLoaded[" + logged + "]",
                         "f8 script Hostra.call('ua=' + navigator.userAgent)",
                         "f9 CallFromJS[ua=UA/1]",
                     }));
  platform::PageView* page = webView._pageView.Get();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->Options().transparent);
  EXPECT_TRUE(page->Options().zoom);
  EXPECT_EQ(page->Options().userAgent, "");
  EXPECT_EQ(page->Margins().top, 120);
  EXPECT_EQ(page->Margins().left + page->Margins().right + page->Margins().bottom, 0);
  EXPECT_FALSE(page->Margins().relative);
  EXPECT_EQ(page->TextZoom(), 100);
  EXPECT_TRUE(page->IsVisible());

  // The close control gives the screen back; the page view goes with it.
  const platform::Ref<platform::PageView> pageRef(page);
  // The screen drops its handle at once, but the page view lives until the frame ends; the extra
  // handle taken before the close is what sees it go.
  ASSERT_TRUE(screen->FindChild("TopBar/Close")->GetComponent<platform::Button>()->PointerUp());
  EXPECT_FALSE(screen->ActiveSelf());
  EXPECT_EQ(webView._pageView, nullptr);
  Frames(1);
  EXPECT_EQ(pageRef, nullptr) << "destroyed at the end of the frame";
}

TEST_F(PartnerOfferTest, BlanksInARemoteLinkAreSentAsPercentTwenty) {
  WebView& screen = SpawnScreen();
  // The blank in the path and the one in the query are both encoded, while the rest of the link,
  // its ? included, passes unchanged.
  screen.Init("https://a.example/offer page?x=a b");
  Frames(5);
  EXPECT_EQ(journal, Texts{"f5 load https://a.example/offer%20page?x=a%20b"});
}

TEST_F(PartnerOfferTest, ALocalPageIsCopiedFromTheStreamingAssetsIntoTheCacheAndLoadedFromThere) {
  RecordLog();
  WebView& screen = SpawnScreen();
  // With no scheme, the link is taken as a path in the streaming assets. The script and the
  // picture that share the page's name are copied along with it.
  screen.Init("Offer/index.html");
  // The copying costs no extra frame: the load comes at frame 5, as for a remote page. Stopping at
  // 7 leaves out the script's answer, due at 8.
  Frames(7);
  const auto cached = data.Path() / "cache" / "Offer";
  const std::string page = "file://" + (cached / "index.html").string();
  EXPECT_EQ(journal,
            (Texts{"f5 load " + page, "f6 CallOnStarted[" + page + "]", "f7 CallOnLoaded[" + page + "]",
                   "f7 script Hostra.call('ua=' + navigator.userAgent)"}));
  const auto bundled = std::filesystem::path(PRANK_BUNDLED_ASSETS_DIR) / "StreamingAssets" / "Offer";
  for (const char* file : {"index.jpg", "index.js", "index.html"})
    EXPECT_EQ(std::filesystem::file_size(cached / file), std::filesystem::file_size(bundled / file)) << file;
}

// A blank, "#", "%" or "?" in the page's path is part of the path: the link encodes it and the page
// loads from the cache.
TEST_F(PartnerOfferTest, ALocalPageWhosePathHoldsLinkCharactersLoadsFromTheCache) {
  const std::filesystem::path streaming = data.Path() / "streaming";
  std::filesystem::create_directories(streaming / "My Offer #1");
  for (const char* file : {"100% ?.jpg", "100% ?.js", "100% ?.html"})
    std::ofstream(streaming / "My Offer #1" / file) << file;
  platform::Application::SetStreamingAssetsFolder(streaming.string());
  WebView& screen = SpawnScreen();
  screen.Init("My Offer #1/100% ?.html");
  Frames(7);
  const std::string page =
      platform::FileLink((data.Path() / "cache" / "My Offer #1" / "100% ?.html").string());
  // Separators stay, while characters inside a name are escaped: blank to %20, # to %23, % to %25
  // and ? to %3F. A bare # or ? would end the path early.
  EXPECT_TRUE(page.ends_with("/My%20Offer%20%231/100%25%20%3F.html")) << page;
  // Without RecordLog the journal lacks the page's two reports, so they are read from the log,
  // where they carry a level and no frame.
  EXPECT_EQ(journal, (Texts{"f5 load " + page, "f7 script Hostra.call('ua=' + navigator.userAgent)"}));
  EXPECT_EQ(log.Tagged(), (Texts{"log CallOnStarted[" + page + "]", "log CallOnLoaded[" + page + "]"}));
}

TEST_F(PartnerOfferTest, StreamingAssetsBehindALinkAreFetchedOneFileAFrame) {
  // The prefix makes the folder a link, so the page's files are requested one after another. Three
  // requests of one frame each come on top of the usual five, which puts the load at frame 8.
  platform::Application::SetStreamingAssetsFolder(
      "file://" + (std::filesystem::path(PRANK_BUNDLED_ASSETS_DIR) / "StreamingAssets").string());
  WebView& screen = SpawnScreen();
  screen.Init("Offer/index.html");
  Frames(8);
  EXPECT_EQ(journal, Texts{"f8 load file://" + (data.Path() / "cache" / "Offer" / "index.html").string()})
      << "each of the three requests is answered the frame after it is made";
}

TEST_F(PartnerOfferTest, ALocalPageOutsideTheStreamingAssetsOrMissingIsLoggedAndTheScreenCloses) {
  const std::filesystem::path streaming = data.Path() / "streaming";
  std::filesystem::create_directories(streaming / "Half");
  std::ofstream(streaming / "Half" / "page.jpg") << "jpg";
  std::ofstream(streaming / "Half" / "page.html") << "<html></html>";  // no page.js
  platform::Application::SetStreamingAssetsFolder(streaming.string());
  // In the third path Half/.. leads back to the folder itself and the next .. leaves it, so
  // looking at the start of a path is not enough. The drive letter has to be refused whatever
  // system the test runs on. The last page passes the path check and fails on its missing script.
  const struct {
    const char* link;
    std::string error;
  } cases[] = {
      {"/etc/hosts.html",
       "error WebView: the local page /etc/hosts.html is refused: it must be a path inside "
       "the streaming assets"},
      {"../outside.html",
       "error WebView: the local page ../outside.html is refused: it must be a path inside "
       "the streaming assets"},
      {"Half/../../x.html",
       "error WebView: the local page Half/../../x.html is refused: it must be a path "
       "inside the streaming assets"},
      {"C:/pages/x.html",
       "error WebView: the local page C:/pages/x.html is refused: it must be a path inside "
       "the streaming assets"},
      {"Half/page.html", "error WebView: missing local page file " +
                             (streaming / "Half" / "page.js").string() + ": it cannot be opened"},
  };
  for (const auto& c : cases) {
    log.Clear();
    WebView& screen = SpawnScreen();
    screen.Init(c.link);
    Frames(5);
    EXPECT_EQ(log.Tagged(), Texts{c.error}) << c.link;
    EXPECT_FALSE(screen.Object().ActiveSelf()) << c.link << ": the screen is given back";
    // Steps past the failure, so that a page view made a frame late would be seen.
    Frames(1);
    EXPECT_EQ(screen._pageView, nullptr) << c.link;
  }
  EXPECT_TRUE(journal.empty()) << "no local page is loaded";
  // Joined to the cache folder, ../outside.html would land here, one level above it.
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "outside.html"));
}

TEST_F(PartnerOfferTest, EveryCallbackWritesItsLineAndTheCookiesOnlyTheirCount) {
  // The callbacks are called by hand, but they need a real, initialised page, since loaded runs
  // its script on it.
  auto& page = Rt().GetScene().CreateObject("PageView").AddComponent<platform::PageView>();
  const auto callbacks = WebView::LoggingCallbacks(platform::Ref<platform::PageView>(page));
  page.Init(callbacks, {});
  callbacks.fromPage("ua=UA/1");
  callbacks.error("net::ERR_NAME_NOT_RESOLVED");
  callbacks.httpError("404");
  callbacks.started("https://a.example/");
  callbacks.hooked("app://x");
  callbacks.cookies("sid=secret; lang=en");
  callbacks.loaded("https://a.example/");
  EXPECT_EQ(log.Texts(),
            (Texts{"CallFromJS[ua=UA/1]", "CallOnError[net::ERR_NAME_NOT_RESOLVED]", "CallOnHttpError[404]",
                   "CallOnStarted[https://a.example/]", "CallOnHooked[app://x]", "CallOnCookies[<2 cookies>]",
                   "CallOnLoaded[https://a.example/]"}));
  EXPECT_EQ(journal, Texts{"f0 script Hostra.call('ua=' + navigator.userAgent)"})
      << "loaded asks for the agent";

  // A part counts when something other than blanks stands between the semicolons: the lone
  // semicolon has two blank parts and gives 0, and the trailing one after a=1 adds nothing.
  const struct {
    const char* cookies;
    const char* count;
  } counts[] = {{"", "<0 cookies>"},
                {"a=1", "<1 cookie>"},
                {"a=1;", "<1 cookie>"},
                {" ; ", "<0 cookies>"},
                {"a=1; b=2; c=3", "<3 cookies>"}};
  for (const auto& c : counts) EXPECT_EQ(WebView::CookieCount(c.cookies), c.count) << c.cookies;
}

// Whatever the page reports, the masked text reaches the log only as its stand-in, each time it occurs.
TEST_F(PartnerOfferTest, EveryCallbackLineShowsTheMaskedTextOnlyAsItsStandIn) {
  auto& page = Rt().GetScene().CreateObject("PageView").AddComponent<platform::PageView>();
  // The text to mask is the encoded form, since that is how the identifier stands in a link that
  // the page reports back.
  const auto callbacks =
      WebView::LoggingCallbacks(platform::Ref<platform::PageView>(page), {"id%207", "<advertising id>"});
  page.Init(callbacks, {});
  callbacks.fromPage("ua=UA/1");
  callbacks.error("https://a.example/?adid=id%207&again=id%207");
  callbacks.httpError("404");
  callbacks.started("https://a.example/?adid=id%207");
  callbacks.hooked("app://x?adid=id%207");
  callbacks.loaded("https://a.example/?adid=id%207");
  EXPECT_EQ(log.Texts(),
            (Texts{"CallFromJS[ua=UA/1]",
                   "CallOnError[https://a.example/?adid=<advertising id>&again=<advertising id>]",
                   "CallOnHttpError[404]", "CallOnStarted[https://a.example/?adid=<advertising id>]",
                   "CallOnHooked[app://x?adid=<advertising id>]",
                   "CallOnLoaded[https://a.example/?adid=<advertising id>]"}));
}

TEST_F(PartnerOfferTest, AScreenDisabledBeforeItsLoadStartsMakesNoPageView) {
  WebView& screen = SpawnScreen();
  screen.Init("https://a.example/");
  // The screen closes at frame 2, while the load due at 5 is still waiting. The ten frames after
  // that run to 12, so a wait that outlived the screen would show.
  Frames(2);
  screen.Close();
  Frames(10);
  EXPECT_EQ(screen._pageView, nullptr);
  EXPECT_TRUE(journal.empty());
  // Searches the scene as well, for a page view that was made but not stored in the screen.
  EXPECT_EQ(Rt().GetScene().FindByName("PageView"), nullptr);
}

}  // namespace
