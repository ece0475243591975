/*
 * Checks the rating popup through its buttons and handlers: which star entries light up, what is
 * reported, when the rating dialog opens and when the popup closes. Each test opens a fresh popup
 * and waits until it is visible, then reads the fake bridge's recorded calls and events. The
 * announcement event is written into the same record as the advertisement calls, so that their
 * relative order can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "shell/OpenRatepopupEvent.h"
#include "shell/RatePopup.h"

using platform::PopupContainer;
using platform::Ref;
using Texts = std::vector<std::string>;

namespace {

class RatePopupTest : public testing_support::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    platform::EventBroker::Default().Subscribe<OpenRatepopupEvent>(
        [this](const OpenRatepopupEvent&) { ads.push_back(Stamp("OpenRatepopupEvent")); });
  }
  // Clears the bridge's calls and events once the popup is visible, so the tests see just what
  // their own taps cause. The advertisement record is left alone, because the announcement test
  // needs what was written during the show.
  Ref<PopupContainer> Open() {
    Ref<PopupContainer> popup = Push(GameConstants::POPUP_RATE_NAME);
    UntilVisible(popup);
    bridge_->calls.clear();
    bridge_->events.clear();
    return popup;
  }
  static RatePopup& Rate(const Ref<PopupContainer>& popup) {
    return *popup->Object().GetComponent<RatePopup>();
  }
  // Which of the star list's entries are shown, as "1" and "0".
  static std::string Shown(const RatePopup& rate) {
    std::string shown;
    for (const platform::SceneObject* entry : rate.starObjects) shown += entry->ActiveSelf() ? '1' : '0';
    return shown;
  }
  int Dialogs() const {
    return static_cast<int>(std::count(bridge_->calls.begin(), bridge_->calls.end(), "OpenRatePopup"));
  }
};

// Entry i shows when i is at most the star; the asset's entry 0 is its confirm control and entries 1
// to 5 the five stars, so a choice of n fills n stars.
TEST_F(RatePopupTest, AStarChoiceShowsTheEntriesUpToIt) {
  Ref<PopupContainer> popup = Open();
  // Before a choice the star is 0 yet no entry is shown, whereas choosing 0 shows entry 0: the
  // entries follow the star once a choice is made.
  RatePopup& rate = Rate(popup);
  EXPECT_EQ(rate._star, 0);
  EXPECT_EQ(Shown(rate), "000000") << "as the asset starts";
  const std::vector<std::pair<int, std::string>> cases = {{2, "111000"}, {5, "111111"},  {0, "100000"},
                                                          {9, "111111"}, {-1, "000000"}, {3, "111100"}};
  for (const auto& [star, shown] : cases) {
    // Values outside the range are stored as given: 9 shows all six entries, and -1 shows none
    // because even entry 0 needs a star of at least 0.
    rate.OnClickStar(star);
    EXPECT_EQ(rate._star, star);
    EXPECT_EQ(Shown(rate), shown) << star;
  }
  ASSERT_TRUE(Part<platform::Button>(popup, "Stars/Star4").Tap());
  EXPECT_EQ(rate._star, 4);
  EXPECT_EQ(Shown(rate), "111110");
}

// Confirm reports the stars every time and opens the rating dialog only from 3 up; the popup stays.
TEST_F(RatePopupTest, ConfirmReportsTheStarsAndOpensTheDialogFromThreeUp) {
  Ref<PopupContainer> popup = Open();
  RatePopup& rate = Rate(popup);
  log.Clear();
  // Called directly because the confirm control is entry 0, which stays hidden until a star is
  // chosen.
  rate.OnConfirm();
  EXPECT_EQ(bridge_->events, Texts{R"(rate_game {"star":"0"})"});
  EXPECT_EQ(Dialogs(), 0);
  EXPECT_EQ(log.Texts().back(), "~~~~~~~~~~~~~");
  ASSERT_TRUE(Part<platform::Button>(popup, "Stars/Star2").Tap());
  ASSERT_TRUE(Part<platform::Button>(popup, "confirmButton").Tap());
  EXPECT_EQ(Dialogs(), 0);
  ASSERT_TRUE(Part<platform::Button>(popup, "Stars/Star3").Tap());
  log.Clear();
  ASSERT_TRUE(Part<platform::Button>(popup, "confirmButton").Tap());
  EXPECT_EQ(Dialogs(), 1);
  EXPECT_EQ(log.Texts().back(), "") << "an empty line before the dialog";
  EXPECT_EQ(bridge_->events,
            (Texts{R"(rate_game {"star":"0"})", R"(rate_game {"star":"2"})", R"(rate_game {"star":"3"})"}));
  EXPECT_TRUE(popup->IsVisible());
}

TEST_F(RatePopupTest, YesOpensTheDialogAndClosesWithoutReportingAndNoOnlyCloses) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    Ref<PopupContainer> popup = Open();
    // One star is below the limit of 3 that confirm applies, so the dialog opening on yes shows
    // that this button ignores the limit.
    Rate(popup).OnClickStar(1);
    ASSERT_TRUE(Part<platform::Button>(popup, yes ? "yesButton" : "noButton").Tap());
    EXPECT_EQ(Dialogs(), yes ? 1 : 0);
    EXPECT_TRUE(bridge_->events.empty());
    EXPECT_TRUE(popup->IsHiding());
    Frames(kAnimationFrames + 1);
    EXPECT_FALSE(popup);
  }
}

// One announcement per showing, before the advertisement hooks run.
TEST_F(RatePopupTest, EveryShowingIsAnnouncedOnceBeforeItsAdvertisements) {
  for (int opening = 0; opening < 2; ++opening) {
    // Without this the second turn would also count the announcement of the first.
    ClearRecords();
    const std::int64_t pushed = Rt().Frame();
    Ref<PopupContainer> popup = Open();
    // The show begins two frames after the push, and both records must carry that frame.
    const std::string shown = "f" + std::to_string(pushed + 2) + " ";
    ASSERT_GE(ads.size(), 2u);
    EXPECT_EQ(ads[0], shown + "OpenRatepopupEvent");
    EXPECT_EQ(ads[1], shown + R"(GetRemoteConfigBoolValue("show_native_ads"))");
    EXPECT_EQ(std::count_if(ads.begin(), ads.end(),
                            [](const std::string& a) { return a.ends_with("OpenRatepopupEvent"); }),
              1);
    Part<platform::Button>(popup, "noButton").Tap();
    Frames(kAnimationFrames + 1);
  }
}

}  // namespace
