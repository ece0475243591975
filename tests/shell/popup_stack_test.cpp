/*
 * Drives popup stacks frame by frame and checks which popup closes, which sorting order it gets
 * and when the registry stops counting it. Popups come from two factories that the fixture
 * registers and mostly enter a stack through a helper that fetches and adds them. Tests step
 * frames between actions because shows are deferred and hides take time. An entry leaves its stack
 * when the hide begins, while the count falls when the hide has finished, so the two are asserted
 * at different moments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Ui.h"
#include "shell/BehavioursOnShow.h"
#include "shell/PopupStackRegistry.h"

using platform::PopupContainer;
using platform::PopupDatabase;
using platform::Ref;
using platform::SceneObject;
using platform::VisibilityState;

namespace {

// A popup's order is this base plus its place on the stack counted from 1, so the first gets 3277.
constexpr int kBase = 3276;

// Offers two kinds of popup that differ in one setting: "Popup" closes on the back key and
// "Stubborn" refuses it.
class PopupStackTest : public testing_support::RuntimeFixture {
 protected:
  PopupStackTest() {
    Register("Popup", true);
    Register("Stubborn", false);
    Frames(1);
  }
  // Hides take 0.1 s (three frames), so the time between hide-begins and hide-finished is visible.
  static void Register(const std::string& name, bool hideOnBack) {
    PopupDatabase::Register(name, [hideOnBack](SceneObject& root) {
      root.AddComponent<platform::Canvas>();
      auto& popup = root.AddComponent<PopupContainer>();
      popup.hideOnBack = hideOnBack;
      popup.hideSeconds = 0.1;
    });
  }

  // The returned reference turns empty once the popup is destroyed, which the tests use to see
  // that a hide has run to its end.
  static Ref<PopupContainer> Push(const std::string& name = "Popup", int base = kBase,
                                  const std::string& category = "None") {
    Ref<PopupContainer> popup = PopupDatabase::Fetch(name);
    PopupStackRegistry::AddPopupToStack(popup, KeepCurrent(), base, category);
    return popup;
  }

  static const PopupList& Stack() { return PopupStackRegistry::GetStack("None").Popups(); }
};

TEST_F(PopupStackTest, OrdersFollowTheStackHeightAndReachTheCanvasOnceShown) {
  Ref<PopupContainer> first = Push();
  const auto pushFrame = Rt().Frame();
  Ref<PopupContainer> second = Push();
  // The base is the caller's but the height is shared: this is the third entry, so it gets 3376 +
  // 3 = 3379.
  Ref<PopupContainer> lostInternet = Push("Popup", 3376);
  EXPECT_EQ(first->_customSortingOrder, 3277);
  EXPECT_EQ(second->_customSortingOrder, 3278);
  EXPECT_EQ(lostInternet->_customSortingOrder, 3379);

  EXPECT_TRUE(PopupStackRegistry::HasPopupBeingShown()) << "counted in the push frame";
  Frames(1);
  EXPECT_EQ(first->State(), VisibilityState::Hidden);
  EXPECT_TRUE(PopupStackRegistry::HasPopupBeingShown());
  Frames(1);
  EXPECT_EQ(Rt().Frame(), pushFrame + 2);
  EXPECT_EQ(first->State(), VisibilityState::Showing) << "shows after its first-frame set-up";
  EXPECT_FALSE(first->canvas->overrideSorting);
  // The canvas takes the order one frame after the show begins; until then the order exists just
  // as a field of the popup.
  Frames(1);
  EXPECT_TRUE(first->canvas->overrideSorting);
  EXPECT_EQ(first->canvas->sortingOrder, 3277);
  EXPECT_EQ(lostInternet->canvas->sortingOrder, 3379);
}

TEST_F(PopupStackTest, ClosingTheBottomMovesTheTopIntoItsSlot) {
  Ref<PopupContainer> a = Push(), b = Push(), c = Push();
  Frames(3);
  // Removing an entry moves the last one into the gap instead of shifting the rest: {a, b, c}
  // becomes {c, b}. The next back press therefore closes b, although c was pushed last.
  a->Hide();  // its own close button
  EXPECT_EQ(Stack(), (PopupList{c, b}));
  PopupStackRegistry::OnBackPressed();
  EXPECT_EQ(b->State(), VisibilityState::Hiding);
  EXPECT_EQ(c->State(), VisibilityState::Visible);
  EXPECT_EQ(Stack(), (PopupList{c}));
}

TEST_F(PopupStackTest, OrdersAreNotRenumberedWhenEntriesLeave) {
  Ref<PopupContainer> a = Push(), b = Push();
  Frames(3);
  a->Hide();
  // With a gone the stack holds b alone, so c is again the second entry and gets the same order as
  // b, kBase + 2.
  Ref<PopupContainer> c = Push();
  EXPECT_EQ(b->_customSortingOrder, kBase + 2);
  EXPECT_EQ(c->_customSortingOrder, kBase + 2);
}

TEST_F(PopupStackTest, BackPressClosesOnlyTheTopAndTheCountDropsWhenItsHideFinishes) {
  Ref<PopupContainer> bottom = Push(), top = Push();
  Frames(3);
  PopupStackRegistry::OnBackPressed();
  EXPECT_EQ(top->State(), VisibilityState::Hiding);
  EXPECT_EQ(bottom->State(), VisibilityState::Visible);
  EXPECT_EQ(Stack(), (PopupList{bottom})) << "the entry leaves when the hide begins";
  EXPECT_TRUE(PopupStackRegistry::HasPopupBeingShown());

  // Three frames complete the 0.1 s hide at 30 frames a second.
  Frames(3);
  EXPECT_FALSE(top) << "hidden and destroyed";
  EXPECT_TRUE(PopupStackRegistry::HasPopupBeingShown()) << "the bottom popup still counts";
  bottom->Hide();
  Frames(2);
  EXPECT_TRUE(PopupStackRegistry::HasPopupBeingShown()) << "hiding still counts";
  Frames(1);
  EXPECT_FALSE(PopupStackRegistry::HasPopupBeingShown());
  EXPECT_TRUE(Stack().empty());
}

TEST_F(PopupStackTest, TopPopupRefusingTheBackKeyShieldsThoseBelow) {
  Ref<PopupContainer> bottom = Push("Popup"), top = Push("Stubborn");
  // Both popups must be visible first, or a press could leave them open for another reason than
  // the setting of the top one.
  Frames(3);
  PopupStackRegistry::OnBackPressed();
  EXPECT_EQ(bottom->State(), VisibilityState::Visible);
  EXPECT_EQ(top->State(), VisibilityState::Visible);
  EXPECT_EQ(Stack(), (PopupList{bottom, top}));

  PopupStackRegistry::HideTopPopupOfStack("None");  // ignores the setting
  EXPECT_EQ(top->State(), VisibilityState::Hiding);
}

TEST_F(PopupStackTest, BackPressClosesOneTopPerCategoryInCreationOrder) {
  Ref<PopupContainer> a1 = Push("Popup", kBase, "A"), a2 = Push("Popup", kBase, "A");
  Ref<PopupContainer> b1 = Push("Popup", kBase, "B");
  Frames(3);
  std::vector<std::string> hides;
  // Listening on the two tops is enough: the check on a1 afterwards shows that the press went no
  // deeper into category A.
  a2->onHideBegin.AddListener([&hides] { hides.push_back("A"); });
  b1->onHideBegin.AddListener([&hides] { hides.push_back("B"); });
  PopupStackRegistry::OnBackPressed();
  EXPECT_EQ(hides, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(a1->State(), VisibilityState::Visible);
}

TEST_F(PopupStackTest, HidingAPopupThatIsNotOnTheStackChangesNothing) {
  Ref<PopupContainer> pushed = Push();
  // Fetched and shown without the registry, so it is visible but has no entry on a stack.
  Ref<PopupContainer> loose = PopupDatabase::Fetch("Popup");
  loose->Show();
  Frames(3);
  PopupStackRegistry::HidePopupOfStack(loose, "None");
  EXPECT_EQ(loose->State(), VisibilityState::Visible);
  EXPECT_EQ(Stack(), (PopupList{pushed}));

  PopupStackRegistry::HidePopupOfStack(pushed, "None");
  EXPECT_EQ(pushed->State(), VisibilityState::Hiding);
  EXPECT_TRUE(Stack().empty());
}

// A pushed popup reads as hidden until its deferred show begins, two frames after the push. A back
// press in the push frame asks a hide that the framework defers behind the show: the entry leaves at
// once, and the popup shows, hides and stops counting. In the next frame a hide would find it hidden
// and do nothing, so the press leaves it on its stack, where a later press closes it.
TEST_F(PopupStackTest, BackPressesBeforeAPushedPopupHasBegunToShow) {
  struct Case {
    // At 0 the press falls in the push frame, at 1 in the frame before the show begins.
    int pressAfter;  // frames after the push
    std::size_t entriesAfterPress;
    std::vector<std::string> events;  // frames counted from the push
  };
  // In the first row the deferred hide begins at frame 4 and takes three frames, ending at 7. In
  // the second the early press has no effect, so the press at frame 5 starts the hide and it ends
  // at 8.
  const std::vector<Case> cases = {
      {0, 0, {"show 2", "visible 3", "hide 4", "hidden 7"}},
      {1, 1, {"show 2", "visible 3", "hide 5", "hidden 8"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("press " + std::to_string(c.pressAfter) + " frames after the push");
    std::vector<std::string> events;
    const std::int64_t pushFrame = Rt().Frame();
    // The observer holds references to this turn's locals, so it has to be removed before the turn
    // ends.
    platform::UiSystem::Get().SetObserver([&](platform::UiEventKind kind, const platform::ViewContainer&) {
      events.push_back(std::string(platform::Name(kind)) + " " + std::to_string(Rt().Frame() - pushFrame));
    });
    Ref<PopupContainer> popup = Push();
    Frames(c.pressAfter);
    PopupStackRegistry::OnBackPressed();
    EXPECT_EQ(Stack().size(), c.entriesAfterPress);
    // Brings both cases to frame 5, whatever the delay of the first press.
    Frames(5 - c.pressAfter);
    // Acts in the second case alone, since the popup of the first is already hiding by now. The
    // next check is at frame 6, before either hide has finished, and the last ones at frame 8,
    // after both.
    if (popup && popup->IsVisible()) PopupStackRegistry::OnBackPressed();
    Frames(1);
    EXPECT_TRUE(PopupStackRegistry::HasPopupBeingShown()) << "counted until its hide has finished";
    Frames(2);
    EXPECT_EQ(events, c.events);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(PopupStackRegistry::HasPopupBeingShown());
    EXPECT_TRUE(Stack().empty());
    platform::UiSystem::Get().SetObserver(nullptr);
  }
}

TEST_F(PopupStackTest, NoPopupIsLoggedAndNeitherPushedNorCounted) {
  // An unknown name makes the fetch log its own error and return an empty reference, which the
  // registry then refuses with a second one.
  PopupStackRegistry::AddPopupToStack(PopupDatabase::Fetch("NoSuchPopup"), KeepCurrent(), kBase, "None");
  EXPECT_FALSE(PopupStackRegistry::HasPopupBeingShown());
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(
      log.Tagged(),
      (std::vector<std::string>{
          "error Popup database has no popup named \"NoSuchPopup\"",
          "error PopupStackRegistry.AddPopupToStack: got no popup for the stack \"None\"; nothing pushed"}));
  EXPECT_EQ(Push()->_customSortingOrder, 3277) << "the refused push took no place";
}

TEST_F(PopupStackTest, HideAllStopsAtAPopupThatNoLongerExists) {
  Ref<PopupContainer> a = Push(), b = Push(), c = Push();
  Frames(3);
  // Without a hide nothing takes b off the stack, so its dead entry still sits between a and c.
  // Hiding all works down from the top: c hides, b's entry goes and the walk ends there, which
  // leaves a open.
  Rt().GetScene().Destroy(b->Object());  // gone without hiding
  Frames(1);
  PopupStackRegistry::HideAllPopupOfStack("None");
  EXPECT_EQ(c->State(), VisibilityState::Hiding);
  EXPECT_EQ(a->State(), VisibilityState::Visible);
  EXPECT_EQ(Stack(), (PopupList{a}));
}

TEST_F(PopupStackTest, HideCurrentHidesTheTopBeforeShowingTheNewPopup) {
  Ref<PopupContainer> a = Push();
  Frames(3);
  Ref<PopupContainer> b = PopupDatabase::Fetch("Popup");
  // The new popup is numbered while a still holds the first place, hence kBase + 2 even though it
  // ends up alone on the stack.
  PopupStackRegistry::AddPopupToStack(b, HideCurrent(), kBase, "None");
  EXPECT_EQ(a->State(), VisibilityState::Hiding);
  EXPECT_EQ(Stack(), (PopupList{b}));
  EXPECT_EQ(b->_customSortingOrder, kBase + 2) << "ordered before the top left";
}

TEST_F(PopupStackTest, ResetForgetsStacksAndStaleListenersLeaveTheCountAlone) {
  Ref<PopupContainer> old = Push();
  Frames(3);
  PopupStackRegistry::ResetForNewProcess();
  EXPECT_FALSE(PopupStackRegistry::HasPopupBeingShown());
  Ref<PopupContainer> fresh = Push();
  EXPECT_EQ(fresh->_customSortingOrder, 3277);
  // The old popup outlives the reset and still carries the listeners from its push. Were they to
  // lower the new count, it would fall from 1 to 0 and the fresh popup would no longer be
  // reported.
  old->InstantHide();
  EXPECT_TRUE(PopupStackRegistry::HasPopupBeingShown()) << "the old run's popup does not uncount the new one";
  EXPECT_EQ(Stack(), (PopupList{fresh}));
}

}  // namespace
