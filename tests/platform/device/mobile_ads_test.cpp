#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "NestedJson.h"
#include "PlatformFixture.h"
#include "platform/device/MobileAds.h"
#include "platform/device/NativeAdScriptFile.h"

using platform::MobileAds;
using platform::NativeAd;
using platform::NativeAdAnswer;
using platform::NativeAdLoader;
using platform::NativeAdNetwork;
using platform::NativeAdScript;
using Texts = std::vector<std::string>;

namespace {

// Stamp for journal entries: in frame 3 it gives "f3 ", trailing space included. It is read when
// the callback runs, so it shows the time of delivery and not of the request.
std::string F() { return "f" + std::to_string(platform::Runtime::Current().Frame()) + " "; }

class MobileAdsTest : public testing_support::PlatformFixture {
 protected:
  NativeAdNetwork& Network() { return NativeAdNetwork::Current(); }
  // A loader whose four events go to the journal; loaded advertisements are kept in `ads`.
  std::unique_ptr<NativeAdLoader> MakeLoader(const std::string& unit = "unit-1") {
    // The callbacks hold the fixture's `this`, so a loader must not outlive the fixture; the tests
    // keep it in a local variable.
    auto loader = std::make_unique<NativeAdLoader>(unit);
    loader->onLoaded = [this](std::shared_ptr<NativeAd> ad) {
      // The headline is read before the pointer is moved into `ads`; after the move `ad` would be
      // empty.
      journal.push_back(F() + "loaded " + ad->HeadlineText().value_or("-"));
      ads.push_back(std::move(ad));
    };
    loader->onFailed = [this](const std::string& failure) { journal.push_back(F() + "failed " + failure); };
    loader->onClicked = [this] { journal.push_back(F() + "clicked"); };
    loader->onImpression = [this] { journal.push_back(F() + "impression"); };
    return loader;
  }
  static NativeAdAnswer Loaded(const std::string& headline, int afterFrames) {
    NativeAdAnswer answer;
    answer.kind = NativeAdAnswer::Kind::Loaded;
    answer.afterFrames = afterFrames;
    answer.assets.headline = headline;
    return answer;
  }

  Texts journal;
  std::vector<std::shared_ptr<NativeAd>> ads;
};

// Requests made before completion share one moment: with 3 scripted frames, those of frame 0 and
// frame 1 both complete in frame 3. Once initialised, a request completes one frame later, so the
// one made in frame 4 is answered in frame 5.
TEST_F(MobileAdsTest, InitialisationCompletesWhenTheScriptSaysAndLaterRequestsCompleteAFrameLater) {
  NativeAdScript script;
  script.initialiseAfterFrames = 3;
  Network().SetScript(script);
  MobileAds::Initialize([this] { journal.push_back(F() + "first"); });
  Frames(1);
  const auto dropped = MobileAds::Initialize([this] { journal.push_back(F() + "dropped"); });
  MobileAds::Initialize([this] { journal.push_back(F() + "second"); });
  MobileAds::DropCompletion(dropped);
  Frames(3);
  MobileAds::Initialize([this] { journal.push_back(F() + "after"); });
  EXPECT_TRUE(journal.back() != F() + "after") << "never inside the call";
  Frames(1);
  EXPECT_EQ(journal, (Texts{"f3 first", "f3 second", "f5 after"}));
  EXPECT_TRUE(Network().IsInitialised());
}

TEST_F(MobileAdsTest, AnSdkScriptedNeverToInitialiseNeverCompletes) {
  NativeAdScript script;
  script.initialiseAfterFrames.reset();
  Network().SetScript(script);
  MobileAds::Initialize([this] { journal.push_back("done"); });
  Frames(300);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(Network().IsInitialised());
}

// Loads go out in frames 0, 3, 6, 9 and 12. They succeed in 0+1, fail in 3+2, stay silent from 6
// and succeed in 9+1; the fifth finds the list used up and takes the last answer again, in 12+1.
TEST_F(MobileAdsTest, LoadsAreAnsweredInScriptOrderAndTheLastAnswerRepeats) {
  NativeAdScript script;
  NativeAdAnswer failed;
  failed.failure = "timeout";
  failed.afterFrames = 2;
  NativeAdAnswer silent;
  silent.kind = NativeAdAnswer::Kind::Unanswered;
  script.loads = {Loaded("first", 1), failed, silent, Loaded("again", 1)};
  Network().SetScript(script);
  auto loader = MakeLoader();
  for (int i = 0; i < 5; ++i) {
    loader->Load();
    Frames(3);
  }
  EXPECT_EQ(journal, (Texts{"f1 loaded first", "f5 failed timeout", "f10 loaded again", "f13 loaded again"}));
  EXPECT_EQ(Network().LoadCount(), 5U);
  // Failed and unanswered loads take no number, so five loads end with advertisement 3.
  EXPECT_EQ(ads.back()->Number(), 3U) << "advertisements are numbered in loading order";
}

// No script is set here, so the default one answers: a failure one frame after the load.
TEST_F(MobileAdsTest, WithoutLoadsInItsScriptEveryLoadFailsWithNoFill) {
  auto loader = MakeLoader();
  loader->Load();
  Frames(1);
  EXPECT_EQ(journal, Texts{"f1 failed no fill"});
}

TEST_F(MobileAdsTest, ADestroyedLoadersAnswerGoesNowhere) {
  Network().SetScript({1, {Loaded("late", 2)}});
  auto loader = MakeLoader();
  loader->Load();
  // The loader goes in frame 0 while its answer is due in frame 2.
  loader.reset();
  Frames(5);
  EXPECT_TRUE(journal.empty());
}

// A handler that throws is logged as a failing hook is; the other answer of that frame still arrives.
TEST_F(MobileAdsTest, AThrowingHandlerLeavesTheOtherAnswersOfItsFrame) {
  Network().SetScript({1, {Loaded("one", 1)}});
  auto throwing = MakeLoader("unit-1");
  throwing->onLoaded = [](const std::shared_ptr<NativeAd>&) { throw std::runtime_error("no room"); };
  auto second = MakeLoader("unit-2");
  throwing->Load();
  second->Load();
  Frames(1);
  EXPECT_EQ(journal, Texts{"f1 loaded one"});
  EXPECT_EQ(log.Tagged(), Texts{"error an advertisement network event failed: no room"});
}

// A completion that throws is logged; the completions after it in its frame still run.
TEST_F(MobileAdsTest, AThrowingCompletionLeavesTheOtherCompletionsOfItsFrame) {
  Network().SetScript({1, {}});
  MobileAds::Initialize([] { throw std::runtime_error("no room"); });
  MobileAds::Initialize([this] { journal.push_back(F() + "second"); });
  Frames(2);
  EXPECT_EQ(journal, Texts{"f1 second"});
  EXPECT_EQ(log.Tagged(), Texts{"error an advertisement network completion failed: no room"});
}

// The impression and the click count from the first registration of one of the advertisement's
// views; each paid value follows the impression by a frame; refused registrations register nothing.
TEST_F(MobileAdsTest, RegistrationShowsTheAdvertisementAndItsEventsFollow) {
  // Registration happens in frame 3, after Frames(1) and Frames(2). The impression is thus due in
  // 3+2, both paid values one frame after it in 6, and the click in 3+4.
  NativeAdAnswer answer = Loaded("bread", 1);
  answer.refused = {"headline"};
  // A count, not names: of the two images offered, the first is refused and the second is
  // registered, so RegisterImages returns 1.
  answer.imagesRefused = 1;
  answer.impressionAfterFrames = 2;
  answer.clickAfterFrames = 4;
  answer.paid = {1500, 700};
  Network().SetScript({1, {answer}});
  Texts notes;
  Network().SetObserver([&notes](std::string_view text) { notes.emplace_back(text); });
  auto loader = MakeLoader();
  loader->Load();
  Frames(1);
  ASSERT_EQ(ads.size(), 1U);
  NativeAd& ad = *ads.front();
  ad.SubscribePaid([this](std::int64_t value) { journal.push_back(F() + "paid " + std::to_string(value)); });
  auto& scene = Rt().GetScene();
  auto& icon = scene.CreateObject("Icon");
  auto& title = scene.CreateObject("Title");
  auto& first = scene.CreateObject("First");
  auto& second = scene.CreateObject("Second");
  Frames(2);  // nothing follows a loaded advertisement that is not shown
  EXPECT_TRUE(ad.RegisterIcon(icon));
  EXPECT_FALSE(ad.RegisterHeadline(title));
  EXPECT_EQ(ad.RegisterImages({&first, &second}), 1);
  ASSERT_EQ(ad.Registrations().size(), 2U);
  EXPECT_EQ(ad.Registrations()[1].object.Get(), &second);
  Frames(5);
  EXPECT_EQ(journal,
            (Texts{"f1 loaded bread", "f5 impression", "f6 paid 1500", "f6 paid 700", "f7 clicked"}));
  EXPECT_EQ(notes, (Texts{"load unit-1", "loaded ad 1", "register ad 1 icon Icon ok",
                          "register ad 1 headline Title refused", "register ad 1 images 1 refused",
                          "impression ad 1", "paid ad 1 1500", "paid ad 1 700", "clicked ad 1"}));

  ad.Destroy();
  EXPECT_FALSE(ad.RegisterIcon(icon)) << "a destroyed advertisement registers nothing";
  EXPECT_EQ(notes.back(), "destroy ad 1");
}

// The icon is registered and the advertisement destroyed within frame 1, so neither an impression
// nor its paid value may follow in the next five frames.
TEST_F(MobileAdsTest, ADestroyedAdvertisementReportsNothingMore) {
  NativeAdAnswer answer = Loaded("gone", 1);
  answer.paid = {1};
  Network().SetScript({1, {answer}});
  auto loader = MakeLoader();
  loader->Load();
  Frames(1);
  auto& icon = Rt().GetScene().CreateObject("Icon");
  ads.front()->RegisterIcon(icon);
  ads.front()->Destroy();
  Frames(5);
  EXPECT_EQ(journal, Texts{"f1 loaded gone"});
}

TEST_F(MobileAdsTest, TheScriptFileGivesEveryAnswerAndRefusesAnythingElse) {
  const auto read = platform::ReadNativeAdScript(R"({
    "initialiseAfterFrames": null,
    "loads": [
      {"answer": "loaded", "afterFrames": 2, "headline": "H", "body": "B", "callToAction": "C",
       "advertiser": "A", "icon": "Native/Icon", "images": ["Native/1", "Native/2"], "adChoices": "Native/AC",
       "refuse": ["icon", "callToAction"], "imagesRefused": 1, "impressionAfterFrames": null,
       "clickAfterFrames": 9, "paid": [5]},
      {"answer": "failed", "failure": "timeout"},
      {"answer": "unanswered"}
    ]})");
  // ASSERT stops here on a parse failure, since the next line dereferences the optional; `problem`
  // then tells why.
  ASSERT_TRUE(read.script) << read.problem;
  const NativeAdScript& script = *read.script;
  EXPECT_FALSE(script.initialiseAfterFrames);
  ASSERT_EQ(script.loads.size(), 3U);
  const NativeAdAnswer& loaded = script.loads[0];
  EXPECT_EQ(loaded.kind, NativeAdAnswer::Kind::Loaded);
  EXPECT_EQ(loaded.afterFrames, 2);
  EXPECT_EQ(loaded.assets.headline, "H");
  EXPECT_EQ(loaded.assets.advertiser, "A");
  EXPECT_EQ(loaded.assets.images.size(), 2U);
  EXPECT_EQ(loaded.assets.adChoices->Path(), "Native/AC");
  EXPECT_EQ(loaded.refused, (Texts{"icon", "callToAction"}));
  EXPECT_FALSE(loaded.impressionAfterFrames);
  EXPECT_EQ(loaded.clickAfterFrames, 9);
  EXPECT_EQ(loaded.paid, std::vector<std::int64_t>{5});
  EXPECT_EQ(script.loads[1].failure, "timeout");
  EXPECT_EQ(script.loads[2].kind, NativeAdAnswer::Kind::Unanswered);

  // Refusal is strict: a wrong root or member type, an unknown member, a frame count of 0, a
  // missing or unknown answer kind and a text that is not JSON leave the script empty. "body" is
  // not accepted under "refuse", unlike "icon" and "callToAction" above.
  for (const char* bad : {R"([])", R"({"loads": {}})", R"({"other": 1})", R"({"initialiseAfterFrames": 0})",
                          R"({"loads": [{"afterFrames": 1}]})", R"({"loads": [{"answer": "maybe"}]})",
                          R"({"loads": [{"answer": "loaded", "afterFrames": 0}]})",
                          R"({"loads": [{"answer": "loaded", "refuse": ["body"]}]})",
                          R"({"loads": [{"answer": "loaded", "headline": 3}]})", "not json"})
    EXPECT_FALSE(platform::ReadNativeAdScript(bad).script) << bad;
  EXPECT_FALSE(platform::ReadNativeAdScript(testing_support::NestedArrays(65)).script);
}

}  // namespace
