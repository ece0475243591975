/*
 * Drives a native advertisement slot through loading, showing, expiry and removal against a
 * scripted network. A test sets the network's answers with Script, starts a slot on a canvas of
 * its own, then steps simulated frames, 30 to a second. Two records feed the checks: the log holds
 * the lines of the slot and its loader, and notes holds the network's events. Script has to come
 * before the request it should answer. Frame counts matter, because the loop asks once a second
 * and the answer arrives a set number of frames later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RootFixture.h"
#include "ads/AndroidNativeAdsNative.h"
#include "ads/EditorNativeAdsNative.h"
#include "ads/FakeAdsView.h"
#include "ads/NativeSlotPrefab.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Transform.h"
#include "platform/device/MobileAds.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Effects.h"

using platform::NativeAdAnswer;
using platform::NativeAdScript;
using Scipts::Services::AdsNative::AndroidNativeAdsNative;
using Texts = std::vector<std::string>;

namespace {

// Brings one of each asset the slot displays, so a test that needs a gap removes it afterwards.
// afterFrames counts from the request: asked at frame 30, the default delivers at 31.
NativeAdAnswer Loaded(const std::string& headline, int afterFrames = 1) {
  NativeAdAnswer answer;
  answer.kind = NativeAdAnswer::Kind::Loaded;
  answer.afterFrames = afterFrames;
  answer.assets.headline = headline;
  answer.assets.callToAction = "Open";
  answer.assets.icon = std::make_shared<platform::Texture>("Native/Icon");
  answer.assets.images = {std::make_shared<platform::Texture>("Native/Image")};
  return answer;
}

// Leaves the request open, so no new advertisement can cover up the state a test wants to see,
// such as the placeholder after an expiry.
NativeAdAnswer Unanswered() {
  NativeAdAnswer answer;
  answer.kind = NativeAdAnswer::Kind::Unanswered;
  return answer;
}

// A native slot on the root's scripted bridge ("show_native_ads" on, "native_reload" 10 s), with the
// local clock moving with simulated time and the network's events noted.
class NativeSlotTest : public testing_support::RootFixture {
 protected:
  void ScriptBridge(testing_support::FakeBridge& bridge) override {
    bridge.remoteBools["show_native_ads"] = true;
    bridge.remoteInts["native_reload"] = 10;
  }
  void SetUp() override {
    RootFixture::SetUp();
    CreateRoot();
    platform::LocalClock::FixNowForTests(platform::DateTime::FromCivil(2027, 3, 10, 12, 0, 0));
    Network().SetObserver([this](std::string_view text) { notes.emplace_back(text); });
  }
  static platform::NativeAdNetwork& Network() { return platform::NativeAdNetwork::Current(); }
  AdsNativeView& MakeSlot(const char* name = "Slot") {
    auto& canvas = Rt().GetScene().CreateObject("Canvas");
    canvas.AddComponent<platform::RectTransform>();
    return BuildNativeSlot(canvas, name, 600, 500);
  }
  // By default the network is ready one frame in, too late for the requests made as the slot
  // starts. The first load therefore goes out with the loop's request at frame 30 and a one-frame
  // answer arrives at 31, which is why many tests step 31 or 32 frames before they look.
  void Script(std::vector<NativeAdAnswer> loads, int initialiseAfter = 1) {
    NativeAdScript script;
    script.initialiseAfterFrames = initialiseAfter;
    script.loads = std::move(loads);
    Network().SetScript(script);
  }
  // The slot as the tiles start it.
  static void Start(AdsNativeView& slot) {
    // Init comes first because it provides the loader that the next two calls use. On an active
    // object SetActive(true) starts the loop, which asks at once, and TryToShowAds asks again, so
    // a start logs two requests before the loop's next one at 1 s.
    slot.Init();
    slot.SetActive(true);
    slot.TryToShowAds();
  }
  // Matches whole lines, colour tags included; a longer line that contains the text does not
  // count.
  int Count(const std::string& logText) const {
    const auto texts = log.Texts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), logText));
  }
  static bool Shows(const AdsNativeView& slot) {
    return slot.adsNativeContents->ActiveSelf() && !slot.fakeAdsView->Object().ActiveSelf() &&
           !slot.loadingGameObject->ActiveSelf();
  }
  // Not the opposite of Shows: a slot switched off before any activation has all three objects
  // hidden, and then both answer false.
  static bool ShowsPlaceholder(const AdsNativeView& slot) {
    return !slot.adsNativeContents->ActiveSelf() && slot.fakeAdsView->Object().ActiveSelf() &&
           slot.loadingGameObject->ActiveSelf();
  }
  // Written for a request even when no load follows, for instance while an earlier load is in
  // flight, so its count measures the asking and not the loading.
  static const std::string& RequestLine() {
    static const std::string line = "<color=#00ff00>[AndroidAdsNative] RequestNativeAd</color>";
    return line;
  }

  Texts notes;
};

TEST_F(NativeSlotTest, ASlotActivatedBeforeInitialisationShowsItsPlaceholderAndLoadsOnceInitialised) {
  // Initialisation at frame 5 falls between the slot's first requests and the loop's next one at
  // frame 30, so the load has to wait until the loop asks again.
  Script({Loaded("Fresh bread", 2)}, 5);
  AdsNativeView& slot = MakeSlot();
  Start(slot);
  EXPECT_TRUE(ShowsPlaceholder(slot));
  EXPECT_TRUE(slot.mainCanvasGroup->blocksRaycasts && slot.contentCanvasGroup->blocksRaycasts);
  EXPECT_EQ(slot.fakeAdsView->_image->sprite->Path(), "Sprites/NativeAds/Placeholder1");
  Frames(29);
  EXPECT_EQ(Network().LoadCount(), 0U) << "no load before the network has initialised";
  Frames(1);  // the loop's second request, at 1 s
  EXPECT_EQ(notes, (Texts{"initialised", "load native-unit-0"}));
  Frames(2);
  ASSERT_TRUE(Shows(slot));
  EXPECT_FALSE(slot.mainCanvasGroup->blocksRaycasts || slot.contentCanvasGroup->blocksRaycasts);
  EXPECT_EQ(slot.adsHeadLine->GetText(), "Fresh bread");
  EXPECT_EQ(slot.adsCtaText->GetText(), "Open");
  EXPECT_EQ(slot.adsIcon->texture, Network().Script().loads[0].assets.icon);
  for (platform::RawImage* image : slot.imageTexture) {
    EXPECT_TRUE(image->Object().ActiveSelf());
    EXPECT_EQ(image->texture, Network().Script().loads[0].assets.images[0]) << "one image in both slots";
  }
  // The first two notes were compared above. The call to action is registered twice, once for its
  // text and once for the button object, and the images note gives the number of refusals, here
  // none.
  EXPECT_EQ(std::vector<std::string>(notes.begin() + 2, notes.end()),
            (Texts{"loaded ad 1", "register ad 1 headline adsHeadLine ok",
                   "register ad 1 callToAction adsCtaText ok", "register ad 1 icon adsIcon ok",
                   "register ad 1 images 0 refused", "register ad 1 callToAction adsCtatGameObject ok"}));
  auto* collider = slot.imageTexture[1]->Object().GetComponent<platform::BoxCollider>();
  EXPECT_EQ(collider->size, (platform::Vector3{1, 1, 1})) << "sized one frame later";
  Frames(1);
  EXPECT_EQ(collider->size, (platform::Vector3{600, 300, 0}));
}

TEST_F(NativeSlotTest, AnAdvertisementOlderThanItsLifetimeIsNotShownAndANewOneIsAskedFor) {
  Script({Loaded("Old news"), Unanswered()});
  AdsNativeView& slot = MakeSlot();
  Start(slot);
  Frames(32);
  ASSERT_TRUE(Shows(slot));
  auto* loader = slot.Loader();
  EXPECT_EQ(Network().LoadCount(), 1U) << "an advertisement on offer is not loaded again";
  // Ends at about 12.07 s. The advertisement expires at 11.03 s, so the request at 11 s keeps it
  // and the one at 12 s makes the second load.
  Rt().StepSeconds(11.0);  // loaded at 1.03 s for 10 s: still offered at the request at 11 s
  EXPECT_EQ(Network().LoadCount(), 2U) << "the first request after the expiry loads again";
  EXPECT_FALSE(loader->IsAdAvailable());
  EXPECT_EQ(loader->HeadLineStr(), std::nullopt) << "its assets are offered no more from that request on";
  EXPECT_TRUE(ShowsPlaceholder(slot)) << "the loop took the expired advertisement down";
  EXPECT_FALSE(slot.TryToShowAds());
}

// The remote lifetime of 0 or less would expire an advertisement at once; the setting's lifetime holds.
TEST_F(NativeSlotTest, ALifetimeOfZeroOrLessFallsBackToTheSettingsLifetime) {
  bridge_->remoteInts["native_reload"] = 0;
  AndroidNativeAdsNative::Settings().fallbackLifetimeSeconds = 20;
  Script({Loaded("Lasting"), Unanswered()});
  AdsNativeView& slot = MakeSlot();
  Start(slot);
  // Loaded at about 1.03 s, the advertisement lasts until 21.03 s. Had the remote 0 been used, a
  // second load would have gone out long before 19.5 s.
  Rt().StepSeconds(19.5);
  EXPECT_TRUE(slot.Loader()->IsAdAvailable());
  EXPECT_EQ(Network().LoadCount(), 1U);
  // Now at 21.5 s, between the requests at 21 s and 22 s, so the loader has to find the expiry
  // from the clock when asked, without a new request.
  Rt().StepSeconds(2.0);
  EXPECT_FALSE(slot.Loader()->IsAdAvailable());
}

// With one loop a slot asks once a second however often it is activated; each activation adds one
// loaded callback, so a load refreshes the slot once per activation.
TEST_F(NativeSlotTest, RepeatedActivationRunsOneLoopAndEachActivationRefreshesOncePerLoad) {
  // The load of frame 30 stays in flight until 130, so all four requests are logged before
  // anything arrives.
  Script({Loaded("Twice", 100)});
  AdsNativeView& slot = MakeSlot();
  // Started by hand, without TryToShowAds, whose extra request would raise the count from 4 to 5.
  slot.Init();
  slot.SetActive(true);
  slot.SetActive(true);
  Frames(90);
  EXPECT_EQ(Count(RequestLine()), 4) << "at 0, 1, 2 and 3 s";
  Frames(40);  // the load of 1 s arrives at frame 130
  EXPECT_EQ(Count("[Native View] RefreshAdContents"), 2);
  EXPECT_EQ(Count("[Native View] Register View"), 2) << "each callback clears the registration first";
}

// The loader that Init replaces is let go with its callback: what it loads later reaches nobody,
// rather than calling back into the slot.
TEST_F(NativeSlotTest, AReplacedLoadersLaterLoadDoesNotReachTheSlot) {
  // The answer is due at frame 40. Init replaces the loader at 31 and the test runs on to 51, past
  // the moment when a stale callback would show.
  Script({Loaded("Stale", 10), Unanswered()});
  AdsNativeView& slot = MakeSlot();
  Start(slot);
  Frames(31);  // initialised; the loop's request at 1 s is in flight
  ASSERT_EQ(Network().LoadCount(), 1U);
  // Kept for comparing addresses; it must not be dereferenced after the next Init, which lets that
  // loader go.
  auto* first = slot.Loader();
  slot.Init();
  EXPECT_NE(slot.Loader(), nullptr);
  Frames(20);
  EXPECT_EQ(Count("[Native View] RefreshAdContents"), 0);
  EXPECT_TRUE(std::find(notes.begin(), notes.end(), "loaded ad 1") == notes.end())
      << "the replaced loader's request was dropped with it";
  EXPECT_NE(slot.Loader(), first);
}

// A slot whose object goes inactive stops asking; a destroyed slot gets no callback; neither keeps
// running for the life of the process.
TEST_F(NativeSlotTest, DisablingOrDestroyingASlotEndsItsLoopAndItsCallbacks) {
  // Asked for at frame 30 and due at 50, the answer falls within the 90 frames that follow the
  // switching off at 31.
  Script({Loaded("Late", 20)});
  AdsNativeView& slot = MakeSlot();
  Start(slot);
  Frames(31);
  slot.Object().SetActive(false);
  EXPECT_FALSE(slot.IsActive());
  EXPECT_FALSE(slot.IsRefreshing());
  const int requests = Count(RequestLine());
  Frames(90);
  EXPECT_EQ(Count(RequestLine()), requests);
  EXPECT_EQ(Count("[Native View] RefreshAdContents"), 0)
      << "the load arrived, the inactive slot was not refreshed";

  AdsNativeView& other = MakeSlot("Other");
  Start(other);
  Frames(31);
  // The slot is destroyed through the scene, with no SetActive(false) first, so its end alone has
  // to stop the loop. The reference must not be used from here on.
  Rt().GetScene().Destroy(other.Object());
  Frames(60);
  EXPECT_EQ(Count("[Native View] RefreshAdContents"), 0);
  EXPECT_EQ(Count(RequestLine()), requests + 3)
      << "the other slot asked twice as it started and at 1 s, then went";
}

// A list reloaded while hidden fills its slots on inactive objects: they ask once, as they are filled,
// and start no refresh loop until a later filling finds them shown.
TEST_F(NativeSlotTest, ASlotStartedWhileItsObjectIsInactiveRunsNoRefreshLoop) {
  Script({Unanswered()});
  AdsNativeView& slot = MakeSlot();
  platform::SceneObject& list = *slot.Object().Parent();
  // Hides the parent and not the slot's own object. Start still marks the slot active, so IsActive
  // and IsRefreshing give different answers here.
  list.SetActive(false);
  Start(slot);
  EXPECT_TRUE(slot.IsActive());
  EXPECT_FALSE(slot.IsRefreshing());
  const int requests = Count(RequestLine());
  Frames(90);
  EXPECT_EQ(Count(RequestLine()), requests) << "nothing asks every second behind the hidden list";
  list.SetActive(true);
  Start(slot);
  EXPECT_TRUE(slot.IsRefreshing());
}

TEST_F(NativeSlotTest, AnAdvertisementWithoutImagesLeavesTheImageSlotsHiddenAndRefusalsAreLogged) {
  NativeAdAnswer answer = Loaded("Words only");
  answer.assets.images.clear();
  answer.refused = {"headline", "icon"};
  answer.imagesRefused = 1;
  Script({answer});
  AdsNativeView& slot = MakeSlot();
  Start(slot);
  Frames(32);
  ASSERT_TRUE(Shows(slot)) << "a refused registration does not stop the showing";
  for (platform::RawImage* image : slot.imageTexture) EXPECT_FALSE(image->Object().ActiveSelf());
  const Texts expected{"[AndroidAdsNative] RegisterHeadlineTextGameObject Failed",
                       "[AndroidAdsNative] RegisterIconImageGameObject Failed",
                       "[AndroidAdsNative] RegisterImagesTexture Failed"};
  for (const auto& line : expected) EXPECT_EQ(Count(line), 1) << line;

  // A view asset with one image slot has no second one to register or size.
  AdsNativeView& single = MakeSlot("Single");
  // Shortened after the view is built, so code that takes index 1 for granted would read past the
  // end.
  single.imageTexture.resize(1);
  Script({Loaded("One slot")});
  Start(single);
  Frames(32);
  EXPECT_TRUE(Shows(single));
  EXPECT_TRUE(single.imageTexture[0]->Object().ActiveSelf());
}

// The first advertisement lacks a call to action: its button stays hidden until the second brings one.
TEST_F(NativeSlotTest, ASecondLoadRegistersTheViewsAgain) {
  NativeAdAnswer first = Loaded("First");
  first.assets.callToAction.reset();
  Script({first, Loaded("Second")});
  // With a lifetime of 2 s the first advertisement, loaded at about 1.03 s, expires at 3.03 s. The
  // request at 3 s keeps it, and the one at 4 s brings the second a frame later, just before the
  // test looks at 4.07 s.
  bridge_->remoteInts["native_reload"] = 2;
  AdsNativeView& slot = MakeSlot();
  Start(slot);
  Frames(32);
  EXPECT_EQ(slot.adsHeadLine->GetText(), "First");
  EXPECT_FALSE(slot.adsCtatGameObject->ActiveSelf());
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "register ad 1 callToAction adsCtatGameObject ok"), 0);
  Rt().StepSeconds(3.0);
  EXPECT_EQ(slot.adsHeadLine->GetText(), "Second");
  EXPECT_TRUE(slot.adsCtatGameObject->ActiveSelf());
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "register ad 2 callToAction adsCtatGameObject ok"), 1);
  EXPECT_EQ(Count("[Native View] Register View"), 2);
  EXPECT_TRUE(std::find(notes.begin(), notes.end(), "destroy ad 1") != notes.end())
      << "the earlier advertisement goes when the new one arrives";
}

TEST_F(NativeSlotTest, DeactivatingANeverActivatedSlotOnlyHidesItsObjectsAndLogs) {
  AdsNativeView& slot = MakeSlot();
  // Both objects are switched on by hand so that their switching off can be seen. Init has not
  // run, so the call has to work without the set-up of a started slot.
  slot.fakeAdsView->Object().SetActive(true);
  slot.loadingGameObject->SetActive(true);
  log.Clear();
  slot.SetActive(false);
  EXPECT_FALSE(slot.fakeAdsView->Object().ActiveSelf() || slot.loadingGameObject->ActiveSelf() ||
               slot.adsNativeContents->ActiveSelf());
  EXPECT_EQ(log.Texts(), Texts{"[Native View] SetActive called: False"});
  Frames(60);
  EXPECT_EQ(Network().LoadCount(), 0U);
}

// The loader reports clicks and paid values to the Android side under the unit identifier of the
// settings; with "show_native_ads" off it asks for nothing.
TEST_F(NativeSlotTest, ClicksAndPaidValuesReachTheAndroidSideAndTheRemoteSwitchStopsRequests) {
  AndroidNativeAdsNative::Settings().adUnitId = "unit-from-settings";
  NativeAdAnswer answer = Loaded("Paying");
  answer.impressionAfterFrames = 1;
  answer.clickAfterFrames = 3;
  answer.paid = {1500};
  Script({answer});
  AdsNativeView& slot = MakeSlot();
  Start(slot);
  Frames(36);
  ASSERT_TRUE(Shows(slot));
  EXPECT_NE(std::find(notes.begin(), notes.end(), "load unit-from-settings"), notes.end());
  const auto& calls = bridge_->calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), R"(OnNativeAdsPaid("unit-from-settings", 1500))"),
            calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "OnAdClicked"), calls.end());
  for (const char* line :
       {"[AndroidAdsNative] AdLoaderOnOnNativeAdImpression",
        "[AndroidAdsNative] NativeAdOnOnPaidEvent : 1500", "[AndroidAdsNative] AdLoaderOnOnNativeAdClicked"})
    EXPECT_EQ(Count(line), 1) << line;

  bridge_->remoteBools["show_native_ads"] = false;
  AdsNativeView& off = MakeSlot("Off");
  const auto loads = Network().LoadCount();
  // The first slot's loop is still running, so once the log is cleared the count of 0 holds for
  // both slots: the switch is read at each request, not just when a slot starts.
  log.Clear();
  Start(off);
  Frames(90);
  EXPECT_EQ(Network().LoadCount(), loads);
  EXPECT_EQ(Count(RequestLine()), 0);
  EXPECT_TRUE(ShowsPlaceholder(off)) << "the slot keeps its placeholder and loading object";
}

TEST_F(NativeSlotTest, TheDesktopStubLoadsNothingAndAnswersItsTestTexts) {
  // The request leaves the stub unloaded and the texts are answered all the same, so a text from
  // it does not mean that an advertisement is there.
  Scipts::Services::AdsNative::EditorNativeAdsNative stub;
  stub.RequestAds();
  EXPECT_FALSE(stub.IsLoaded() || stub.IsAdAvailable());
  EXPECT_EQ(stub.IconTexture(), nullptr);
  EXPECT_EQ(stub.ImagesTexture(), nullptr);
  EXPECT_EQ(stub.HeadLineStr(), "Test HEAD LINE Ads");
  EXPECT_EQ(stub.BodyTextStr(), "BodyTextStr");
  EXPECT_EQ(stub.CTA(), "Test CTA");
  EXPECT_EQ(stub.Advertiser(), "AdvertiserTextStr");
}

TEST_F(NativeSlotTest, ThePlaceholderShowsTheSpriteOfItsGame) {
  AdsNativeView& slot = MakeSlot();
  FakeAdsView& fake = *slot.fakeAdsView;
  fake.SetIsgameOneFasle();
  EXPECT_EQ(fake._image->sprite, nullptr) << "the picture changes at the next set-up";
  fake.SetUp();
  EXPECT_EQ(fake._image->sprite->Path(), "Sprites/NativeAds/Placeholder2");
  // Switching back changes the picture at once, with no SetUp in between, unlike the switch above.
  fake.SetIsgameOneTrue();
  EXPECT_EQ(fake._image->sprite->Path(), "Sprites/NativeAds/Placeholder1");
}

}  // namespace
