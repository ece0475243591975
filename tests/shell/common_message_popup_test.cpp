/*
 * Checks the common message popup on a bare runtime: its texts follow terms and language, openings
 * stack, and both ways of closing remove it. Open does the whole opening in one frame, so a case
 * steps a few frames before it looks at what is on screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestRuntime.h"
#include "foundation/GameConstants.h"
#include "platform/ui/Localization.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "shell/BehavioursOnShow.h"
#include "shell/CommonMessagePopup.h"
#include "shell/PopupStackRegistry.h"

#include "shell/AppScene.h"

using platform::PopupContainer;
using platform::Ref;
using platform::VisibilityState;

namespace {

class CommonMessagePopupTest : public testing_support::RuntimeFixture {
 protected:
  // Two tiny tables with the same keys, so a language switch changes the texts and nothing else.
  // They are loaded before any popup is opened.
  CommonMessagePopupTest() {
    auto& localization = platform::Localization::Get();
    localization.LoadTable("English", R"({"key_ads_unavail":"Ads unavailable","key_try_again":"Try again"})",
                           "English.json");
    localization.LoadTable("French", R"({"key_ads_unavail":"Pub indisponible","key_try_again":"Reessayez"})",
                           "French.json");
    RegisterAppAssets();
    Frames(1);
  }
  // Fetched, filled and pushed in one frame, as the callers do.
  static Ref<PopupContainer> Open(const std::string& title, const std::string& message) {
    Ref<PopupContainer> popup = platform::PopupDatabase::Fetch(GameConstants::COMMON_POPUP_NAME);
    auto* texts = popup->Object().GetComponent<CommonMessagePopup>();
    texts->SetTitleTermKey(title);
    texts->SetMessageTermKey(message);
    // 3276 is the base order; the popup gets the next one up, so the first opening has 3277 and
    // the second 3278.
    PopupStackRegistry::AddPopupToStack(popup, KeepCurrent(), 3276, "None");
    return popup;
  }

  static std::string Label(const Ref<PopupContainer>& popup, const char* child) {
    return popup->Object().FindChild(child)->GetComponent<platform::Text>()->GetText();
  }
};

TEST_F(CommonMessagePopupTest, TextsFollowTheTermsAndTheLanguage) {
  Ref<PopupContainer> popup = Open("key_ads_unavail", "key_try_again");
  Frames(3);
  ASSERT_EQ(popup->State(), VisibilityState::Visible);
  EXPECT_EQ(Label(popup, "Title"), "Ads unavailable");
  EXPECT_EQ(Label(popup, "Message"), "Try again");

  platform::Localization::Get().SetCurrentLanguage("French");
  // No frame is stepped after the switch: the labels of an open popup must change at once.
  EXPECT_EQ(Label(popup, "Title"), "Pub indisponible");
  EXPECT_EQ(Label(popup, "Message"), "Reessayez");

  popup->Object().GetComponent<CommonMessagePopup>()->SetMessageTermKey("key_unknown");
  EXPECT_EQ(Label(popup, "Message"), "key_unknown") << "a missing term shows as itself";
}

TEST_F(CommonMessagePopupTest, TwoOpeningsStackWithConsecutiveOrders) {
  Ref<PopupContainer> first = Open("key_ads_unavail", "key_try_again");
  Ref<PopupContainer> second = Open("key_ads_unavail", "key_try_again");
  EXPECT_NE(first, second);
  EXPECT_EQ(first->_customSortingOrder, 3277);
  EXPECT_EQ(second->_customSortingOrder, 3278);
  Frames(3);
  // The order is given at the push, but the canvas is checked only after the popup has had frames
  // to show.
  EXPECT_EQ(second->canvas->sortingOrder, 3278);
}

TEST_F(CommonMessagePopupTest, CloseButtonAndBackKeyEachCloseIt) {
  Ref<PopupContainer> byButton = Open("key_ads_unavail", "key_try_again");
  Ref<PopupContainer> byBack = Open("key_ads_unavail", "key_try_again");
  Frames(3);
  // This button acts when the pointer is let go, without a full tap.
  EXPECT_TRUE(byButton->Object().FindChild("Close")->GetComponent<platform::Button>()->PointerUp());
  EXPECT_EQ(byButton->State(), VisibilityState::Hiding);
  // One back press goes to the popup still open, as the other is already hiding.
  PopupStackRegistry::OnBackPressed();
  EXPECT_EQ(byBack->State(), VisibilityState::Hiding);
  // Both hides began in the same frame, so the same two frames remove both and leave the stack
  // empty.
  Frames(2);
  EXPECT_FALSE(byButton);
  EXPECT_FALSE(byBack);
  EXPECT_FALSE(PopupStackRegistry::HasPopupBeingShown());
}

}  // namespace
