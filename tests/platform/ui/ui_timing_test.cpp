/*
 * Fixes the exact frame in which views and popups change visibility, fire their events and are
 * created, enabled, disabled or destroyed. Probes, event listeners and the system observer write
 * entries with frame numbers into journals, and the tests make requests between frames and compare
 * the result. Two rules explain most numbers: a show or hide asked in the frame of the container's
 * last change begins two frames after it, and an animation of zero seconds still ends one frame
 * after it began. The later tests cover popup lookup, the back key and tag lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTags.h"

using platform::PopupContainer;
using platform::PopupDatabase;
using platform::Ref;
using platform::SceneObject;
using platform::ViewContainer;
using platform::VisibilityState;

namespace {

using Journal = std::vector<std::string>;

// Reads the frame at the moment of the call, so it has to run inside the callback; built
// beforehand, the entry would carry the frame of registration.
std::string At(const std::string& what) {
  return what + " " + std::to_string(platform::Runtime::Current().Frame());
}

// Records its own life-cycle steps with their frames.
class StepProbe : public platform::Component {
 public:
  explicit StepProbe(Journal* journal) : journal_(journal) {}

 protected:
  void OnCreated() override { journal_->push_back(At("created")); }
  void OnEnabled() override { journal_->push_back(At("enabled")); }
  void OnFirstFrame() override { journal_->push_back(At("first")); }
  void OnDisabled() override { journal_->push_back(At("disabled")); }

 private:
  // Not owned. The journal must outlive the component, which may still write "disabled" while it
  // is being torn down.
  Journal* journal_;
};

// Attaches a show listener at its first-frame set-up, as popups with editor-wired hooks do.
class SetUpListener : public platform::Component {
 public:
  explicit SetUpListener(Journal* journal) : journal_(journal) {}

 protected:
  void OnFirstFrame() override {
    // The local copy lets the listener capture the journal pointer instead of this component.
    Journal* journal = journal_;
    // The container must sit on the same object as this component. Because the listener is added
    // in the first frame, it comes after those that RecordEvents adds right after a fetch, hence
    // "show 5" before "set-up listener 5".
    Object().GetComponent<ViewContainer>()->onShowBegin.AddListener(
        [journal] { journal->push_back(At("set-up listener")); });
  }

 private:
  Journal* journal_;
};

// Begin and end events pair up as show with visible and hide with hidden. The journal is captured
// by reference and must outlive the container's events. MakeView already calls this for its views,
// and a second call on one container would record its events twice.
void RecordEvents(ViewContainer& c, Journal& journal) {
  c.onShowBegin.AddListener([&journal] { journal.push_back(At("show")); });
  c.onShowEnd.AddListener([&journal] { journal.push_back(At("visible")); });
  c.onHideBegin.AddListener([&journal] { journal.push_back(At("hide")); });
  c.onHideEnd.AddListener([&journal] { journal.push_back(At("hidden")); });
}

class UiTimingTest : public testing_support::PlatformFixture {
 protected:
  platform::Scene& Scene() { return Rt().GetScene(); }

  // A popup template with a canvas, a probe, and the given show duration.
  void RegisterPopup(const std::string& name, double showSeconds = 0) {
    // The template runs at fetch time, not here, and it writes to this fixture's journal.
    PopupDatabase::Register(name, [this, showSeconds](SceneObject& root) {
      root.AddComponent<platform::Canvas>();
      auto& popup = root.AddComponent<PopupContainer>();
      popup.showSeconds = showSeconds;
      root.AddComponent<StepProbe>(&journal);
      root.AddComponent<SetUpListener>(&journal);
    });
  }

  // A full-screen view with a probe on a child, as the start scene holds it.
  ViewContainer& MakeView(bool startHidden, double showSeconds = 0, double hideSeconds = 0) {
    SceneObject& object = Scene().Instantiate([&](SceneObject& root) {
      auto& view = root.AddComponent<ViewContainer>();
      view.startHidden = startHidden;
      view.showSeconds = showSeconds;
      view.hideSeconds = hideSeconds;
      // On a child the probe shows that activation reaches the objects below the container, not
      // just the container's own object.
      Scene().CreateObject("Child", &root).AddComponent<StepProbe>(&journal);
    });
    auto& view = *object.GetComponent<ViewContainer>();
    // Attached after instantiation, so the probe's "created" and "enabled" entries come first in
    // the journal.
    RecordEvents(view, journal);
    return view;
  }

  Journal journal;
  Journal popupSteps;  // a popup probe's steps, apart from its events
};

TEST_F(UiTimingTest, FreshPopupSetsUpShowsAndSortsOnItsFrames) {
  RegisterPopup("Settings", 0.1);  // 3 frames at 30 fps
  Journal observed;
  platform::UiSystem::Get().SetObserver([&observed](platform::UiEventKind kind, const ViewContainer& c) {
    observed.push_back(std::string(platform::Name(kind)) + " " + c.Object().Name() + " " +
                       std::to_string(platform::Runtime::Current().Frame()));
  });
  // Starting from frame 3 keeps the expected numbers apart from plain frame counts, so a wrong
  // offset shows up.
  Frames(3);

  Ref<PopupContainer> popup = PopupDatabase::Fetch("Settings");
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->State(), VisibilityState::Hidden);
  EXPECT_TRUE(popup->Object().ActiveSelf()) << "a fetched popup stays active, unseen";
  RecordEvents(*popup, journal);
  // The value reaches the canvas in a separate step three frames after the show request, which is
  // one frame after this deferred show begins.
  popup->_customSortingOrder = 3277;
  popup->Show();
  EXPECT_EQ(popup->State(), VisibilityState::Hidden) << "shown in the frame of the fetch's hide: deferred";
  EXPECT_TRUE(popup->IsShowPending());

  platform::Canvas& canvas = *popup->canvas;
  Frames(1);  // frame 4
  EXPECT_TRUE(popup->IsShowPending());
  Frames(1);  // frame 5
  EXPECT_EQ(popup->State(), VisibilityState::Showing);
  EXPECT_FALSE(popup->IsShowPending());
  EXPECT_FALSE(canvas.overrideSorting);
  Frames(1);  // frame 6: three frames after the request
  EXPECT_TRUE(canvas.overrideSorting);
  EXPECT_EQ(canvas.sortingOrder, 3277);
  Frames(4);  // to frame 10
  popup->Hide();
  EXPECT_EQ(popup->State(), VisibilityState::Hiding);
  Frames(1);
  EXPECT_FALSE(popup) << "a fetched popup destroys itself once hidden";

  // The fetch counts as a hide in frame 3, so the show begins in 3 + 2 = 5 and, lasting three
  // frames, ends in 8. The hide asked in 10 is not deferred and ends in 11, where the popup
  // destroys itself. Neither list holds an entry for the hide made by the fetch.
  EXPECT_EQ(journal, (Journal{"created 3", "enabled 3", "first 4", "show 5", "set-up listener 5", "visible 8",
                              "hide 10", "hidden 11", "disabled 11"}));
  EXPECT_EQ(observed,
            (Journal{"show Settings 5", "visible Settings 8", "hide Settings 10", "hidden Settings 11"}));
}

TEST_F(UiTimingTest, HideRequestCancelsAPendingSortingStep) {
  RegisterPopup("Message");
  Frames(1);
  Ref<PopupContainer> popup = PopupDatabase::Fetch("Message");
  // Asked in frame 1, the frame of the fetch: the show begins in frame 3 and the sorting step is
  // due in frame 4.
  popup->Show();
  Frames(2);  // frame 3: the show began in this frame, so the hide is deferred too
  ASSERT_TRUE(popup->IsShowing());
  popup->Hide();
  // The sorting step is dropped when the hide is requested, although the hide itself has to wait
  // until frame 5.
  EXPECT_FALSE(popup->SortingStepFrame().has_value());
  EXPECT_TRUE(popup->IsShowing());
  Frames(1);  // frame 4: the sorting step would have run here
  EXPECT_FALSE(popup->canvas->overrideSorting);
  EXPECT_TRUE(popup->IsVisible());
  Frames(1);  // frame 5: the deferred hide begins
  EXPECT_TRUE(popup->IsHiding());
  Frames(1);
  EXPECT_FALSE(popup);
}

TEST_F(UiTimingTest, ContainersAreListedFromCreationUntilTheirDestroyEndsTheFrame) {
  RegisterPopup("Message");
  ViewContainer& first = MakeView(false);
  Ref<PopupContainer> popup = PopupDatabase::Fetch("Message");
  ViewContainer& last = MakeView(true);
  using List = std::vector<ViewContainer*>;
  // The list is in creation order, with fetched popups and plain views mixed.
  EXPECT_EQ(platform::UiSystem::Get().Containers(), (List{&first, popup.Get(), &last}));

  Frames(1);
  Scene().Destroy(popup->Object());
  EXPECT_EQ(platform::UiSystem::Get().Containers().size(), 3u) << "listed until the end of the frame";
  Frames(1);
  EXPECT_EQ(platform::UiSystem::Get().Containers(), (List{&first, &last}));

  // The popups' own list lost it too: a later popup's sorting step runs alone.
  Ref<PopupContainer> next = PopupDatabase::Fetch("Message");
  // Requested in frame 2, so the sorting step falls in frame 5, the last of the three frames run
  // below.
  next->Show();
  Frames(3);
  EXPECT_TRUE(next->canvas->overrideSorting);
  EXPECT_EQ(platform::UiSystem::Get().Containers(), (List{&first, &last, next.Get()}));
}

TEST_F(UiTimingTest, InstantHideRunsBothHideEventsInsideTheCall) {
  ViewContainer& view = MakeView(false);
  Frames(2);
  journal.clear();
  view.InstantHide();
  // The view is deactivated inside the call too, after both events.
  EXPECT_EQ(journal, (Journal{"hide 2", "hidden 2", "disabled 2"}));
  EXPECT_TRUE(view.IsHidden());
  EXPECT_FALSE(view.Object().ActiveSelf());

  RegisterPopup("Alert");
  Ref<PopupContainer> popup = PopupDatabase::Fetch("Alert");
  Frames(3);
  // Frame 5 is well past the fetch in frame 2, so this show begins at once and the popup is
  // visible in frame 6.
  popup->Show();
  Frames(2);
  ASSERT_TRUE(popup->IsVisible());
  journal.clear();
  RecordEvents(*popup, journal);
  popup->InstantHide();
  // Unlike the view, the popup writes no "disabled" here: it stays active until it is destroyed at
  // the end of the frame.
  EXPECT_EQ(journal, (Journal{"hide 7", "hidden 7"}));
  EXPECT_TRUE(popup) << "destroyed at the end of the frame, not inside the call";
  Frames(1);
  EXPECT_FALSE(popup);
}

// A second request in the frame of the first one's change comes two frames later.
TEST_F(UiTimingTest, RequestsInTheFrameOfAChangeAreDeferredTwoFrames) {
  enum class Op { Show, Hide, InstantHide };
  struct Case {
    const char* name;
    Op first, second;
    int gap;  // frames between the two calls
    Journal expected;
  };
  // In the first case the show changes the state in frame 1, so the hide waits until 1 + 2 = 3 and
  // ends in 4. With a gap of one frame the same hide begins at once in frame 2. In the last case
  // the instant hide first completes the running show, so "visible 1" still comes before "hide 1".
  const std::vector<Case> cases = {
      {"hide after show, same frame",
       Op::Show,
       Op::Hide,
       0,
       {"enabled 1", "show 1", "visible 2", "hide 3", "hidden 4", "disabled 4"}},
      {"hide after show, next frame",
       Op::Show,
       Op::Hide,
       1,
       {"enabled 1", "show 1", "visible 2", "hide 2", "hidden 3", "disabled 3"}},
      {"show after instant hide, same frame",
       Op::InstantHide,
       Op::Show,
       0,
       {"hide 1", "hidden 1", "disabled 1", "enabled 3", "show 3", "visible 4"}},
      {"show after instant hide, next frame",
       Op::InstantHide,
       Op::Show,
       1,
       {"hide 1", "hidden 1", "disabled 1", "enabled 2", "show 2", "visible 3"}},
      {"instant hide is never deferred",
       Op::Show,
       Op::InstantHide,
       0,
       {"enabled 1", "show 1", "visible 1", "hide 1", "hidden 1", "disabled 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old runtime has to be gone before the next is built; assigning alone would construct the
    // new one while the old still lives. The journal is cleared afterwards because probes may
    // write during the teardown.
    runtime.reset();
    runtime = std::make_unique<platform::Runtime>();
    journal.clear();
    // The view starts in the state opposite to the first request, so that request has something to
    // change.
    ViewContainer& view = MakeView(c.first == Op::Show);
    Frames(1);
    // Drops the creation entries and, for a view that starts hidden, its silent deactivation in
    // frame 1.
    journal.clear();
    auto run = [&view](Op op) {
      if (op == Op::Show) view.Show();
      if (op == Op::Hide) view.Hide();
      if (op == Op::InstantHide) view.InstantHide();
    };
    run(c.first);
    Frames(c.gap);
    run(c.second);
    Frames(4);
    EXPECT_EQ(journal, c.expected);
  }
}

// A hide asked while a deferred show waits must not be lost to it: asked in the frame of the change
// it is deferred too and follows the show, so the container ends hidden and each begin event has its
// end. Asked in a later frame, before the show begins, it finds a hidden container and does nothing;
// and with no show to wait for, a second hide in the frame of a hide stays a request that does nothing.
TEST_F(UiTimingTest, AHideInTheFrameOfADeferredShowFollowsTheShow) {
  enum class Op { Show, Hide };
  struct Case {
    const char* name;
    bool fetchedPopup;                      // else a view that starts hidden
    std::vector<std::pair<int, Op>> calls;  // (frame, request), from frame 1
    Journal expected;
    bool endsHidden;
  };
  // In the third case the hide in frame 6 begins at once, the show waits until 8, and the second
  // hide follows two frames after that show, in 10. In the fourth the second hide is dropped, so
  // the show asked in frame 7 begins right there, after the first hide has ended in the same
  // frame.
  const std::vector<Case> cases = {
      {"popup: hide in the frame of the fetch and the show",
       true,
       {{1, Op::Show}, {1, Op::Hide}},
       {"show 3", "set-up listener 3", "visible 4", "hide 5", "hidden 6", "disabled 6"},
       true},
      {"popup: hide in the frame after them",
       true,
       {{1, Op::Show}, {2, Op::Hide}},
       {"show 3", "set-up listener 3", "visible 4"},
       false},
      {"view: hide, show and hide in one frame",
       false,
       {{1, Op::Show}, {6, Op::Hide}, {6, Op::Show}, {6, Op::Hide}},
       {"enabled 1", "show 1", "visible 2", "hide 6", "hidden 7", "disabled 7", "enabled 8", "show 8",
        "visible 9", "hide 10", "hidden 11", "disabled 11"},
       true},
      {"view: a second hide in the frame of a hide, then a show",
       false,
       {{1, Op::Show}, {6, Op::Hide}, {6, Op::Hide}, {7, Op::Show}},
       {"enabled 1", "show 1", "visible 2", "hide 6", "hidden 7", "disabled 7", "enabled 7", "show 7",
        "visible 8"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.reset();
    runtime = std::make_unique<platform::Runtime>();
    journal.clear();
    popupSteps.clear();
    // For a fetched popup this turns empty once the popup has destroyed itself, which the last
    // check counts as hidden.
    Ref<ViewContainer> container;
    if (c.fetchedPopup) {
      PopupDatabase::Register("Probe", [this](SceneObject& root) {
        root.AddComponent<PopupContainer>();
        root.AddComponent<SetUpListener>(&journal);
        // The popup's steps go to a journal of their own, since its creation entries would
        // otherwise mix with the events under test.
        root.AddComponent<StepProbe>(&popupSteps);
      });
      Frames(1);
      container = PopupDatabase::Fetch("Probe");
      RecordEvents(*container, journal);
    } else {
      container = &MakeView(true);
      Frames(1);
      journal.clear();
    }
    for (const auto& [frame, op] : c.calls) {
      // Runs just the frames still lacking; a second request in the same frame gives Frames(0), so
      // both fall in one frame.
      Frames(frame - static_cast<int>(Rt().Frame()));
      if (op == Op::Show) container->Show();
      if (op == Op::Hide) container->Hide();
    }
    // The last expected entry is in frame 11, so going on to frame 14 leaves room for an unwanted
    // late event to show up.
    Frames(14 - static_cast<int>(Rt().Frame()));
    // Appending at the end keeps the order right, as a popup's deactivation is the last thing to
    // happen to it.
    for (const auto& step : popupSteps)
      if (step.starts_with("disabled")) journal.push_back(step);
    EXPECT_EQ(journal, c.expected);
    EXPECT_EQ(!container || container->IsHidden(), c.endsHidden)
        << "a fetched popup destroys itself once hidden";
  }
}

TEST_F(UiTimingTest, RequestsThatDoNothing) {
  RegisterPopup("Rate");
  Ref<PopupContainer> popup = PopupDatabase::Fetch("Rate");
  popup->Show();
  // Fetched and shown in frame 0, the popup begins its show in frame 2 and is visible from frame
  // 3.
  Frames(4);
  ASSERT_TRUE(popup->IsVisible());
  journal.clear();
  RecordEvents(*popup, journal);

  popup->Show();  // already visible
  Frames(1);
  // Deactivating the object from outside is no hide: no event fires and the state stays visible.
  // The two hide requests that follow find an inactive object and leave it so.
  popup->Object().SetActive(false);
  popup->Hide();  // inactive
  popup->InstantHide();
  Frames(3);
  EXPECT_EQ(journal, (Journal{"disabled 5"})) << "only the deactivation itself";
  EXPECT_TRUE(popup->IsVisible());

  ViewContainer& view = MakeView(true);
  Frames(1);
  journal.clear();
  view.Hide();  // hidden
  view.InstantHide();
  Frames(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(UiTimingTest, ViewThatStartsHiddenDeactivatesSilentlyAfterItsFirstFrame) {
  Frames(2);
  ViewContainer& hidden = MakeView(true);
  ViewContainer& shown = MakeView(false);
  EXPECT_TRUE(hidden.IsHidden());
  EXPECT_TRUE(shown.IsVisible());
  Frames(2);
  // Both views are created and enabled active, the hidden one included, so its child still gets
  // its first-frame step in frame 3. The deactivation follows in that same frame and fires no hide
  // event.
  EXPECT_EQ(journal, (Journal{"created 2", "enabled 2", "created 2", "enabled 2", "first 3", "first 3",
                              "disabled 3"}));
  EXPECT_FALSE(hidden.Object().ActiveSelf());
  EXPECT_TRUE(shown.Object().ActiveSelf());

  journal.clear();
  hidden.Show();  // the silent deactivation was no visibility change
  // The object is activated before the begin event fires, so show listeners find it active.
  EXPECT_EQ(journal, (Journal{"enabled 4", "show 4"}));
}

TEST_F(UiTimingTest, AnInterruptedAnimationFinishesFirst) {
  ViewContainer& view = MakeView(true, 1.0, 1.0);
  Frames(1);
  view.Show();
  Frames(5);
  view.Hide();
  // At 30 fps the show begun in frame 1 would have ended in frame 31. The hide cuts it short, and
  // "visible 6" is written before "hide 6", so the begin event keeps its end.
  EXPECT_EQ(journal.back(), "hide 6");
  Frames(5);
  view.Show();
  Frames(31);
  // The hide is completed early in the same way, in frame 11. No "disabled" or "enabled" entry
  // stands between "hidden 11" and "show 11", and the new show runs its full 30 frames to 41.
  EXPECT_EQ(journal, (Journal{"created 0", "enabled 0", "first 1", "disabled 1", "enabled 1", "show 1",
                              "visible 6", "hide 6", "hidden 11", "show 11", "visible 41"}))
      << "the object stays active when a show interrupts a hide";
}

TEST(UiNames, StateAndEventNamesAsLoggedAndTraced) {
  using platform::UiEventKind;
  // State names are capitalised and event names are not. The event names are the ones the observer
  // entries of the popup test are built from, so changing them breaks that comparison as well.
  const std::vector<std::pair<VisibilityState, std::string_view>> states = {
      {VisibilityState::Hidden, "Hidden"},
      {VisibilityState::Showing, "Showing"},
      {VisibilityState::Visible, "Visible"},
      {VisibilityState::Hiding, "Hiding"}};
  for (const auto& [state, name] : states) EXPECT_EQ(platform::Name(state), name);
  const std::vector<std::pair<UiEventKind, std::string_view>> kinds = {{UiEventKind::Show, "show"},
                                                                       {UiEventKind::Visible, "visible"},
                                                                       {UiEventKind::Hide, "hide"},
                                                                       {UiEventKind::Hidden, "hidden"}};
  for (const auto& [kind, name] : kinds) EXPECT_EQ(platform::Name(kind), name);
}

TEST_F(UiTimingTest, FetchOfAnUnknownPopupGivesNoneAndAnErrorNamingIt) {
  EXPECT_FALSE(PopupDatabase::Fetch("NoSuchPopup"));
  // A template that adds no container: the object gets made, but the fetch gives none and reports
  // a different error from that of an unknown name.
  PopupDatabase::Register("Bare", [](SceneObject&) {});
  EXPECT_FALSE(PopupDatabase::Fetch("Bare"));
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"error Popup database has no popup named \"NoSuchPopup\"",
                                                    "error Popup \"Bare\" has no popup container"}));
  // After one frame the object made from the bare template must be gone, or failed fetches would
  // leave objects in the scene.
  Frames(1);
  EXPECT_EQ(Scene().FindByName("Bare"), nullptr);
}

TEST_F(UiTimingTest, FetchPlacesThePopupUnderThePopupRoot) {
  SceneObject& canvas = Scene().CreateObject("PopupCanvas");
  // Set before the fetch, which is when the popup is given its parent. Its object takes the name
  // it was registered under.
  PopupDatabase::SetPopupRoot(&canvas);
  RegisterPopup("Language");
  Ref<PopupContainer> popup = PopupDatabase::Fetch("Language");
  EXPECT_EQ(popup->Object().Parent(), &canvas);
  EXPECT_EQ(popup->Object().Name(), "Language");
}

TEST_F(UiTimingTest, BackKeyReachesEveryReceiverWithACoolDown) {
  Journal presses;
  platform::BackKeyReceiver first(
      [&](const platform::BackKeySignal& s) { presses.push_back("a " + std::to_string(s.frame)); });
  auto second = std::make_unique<platform::BackKeyReceiver>(
      [&](const platform::BackKeySignal& s) { presses.push_back("b " + std::to_string(s.frame)); });
  first.Connect();
  // Connecting twice has the effect of connecting once: the list holds a single "a" entry per
  // accepted press.
  first.Connect();
  second->Connect();
  // 30 fps: the 0.2 s cool-down is six frames.
  const std::vector<std::pair<int, bool>> pressAt = {
      {1, true}, {3, false}, {6, false}, {7, true}, {13, true}};
  for (const auto& [frame, accepted] : pressAt) {
    Frames(frame - static_cast<int>(Rt().Frame()));
    EXPECT_EQ(platform::BackKey::Press(), accepted) << "frame " << frame;
    // Destroying a receiver ends its connection, so the press in frame 13 reaches the first one
    // alone.
    if (frame == 7) second.reset();
  }
  EXPECT_EQ(presses, (Journal{"a 1", "b 1", "a 7", "b 7", "a 13"}));
}

TEST_F(UiTimingTest, TagLookupFindsTheFirstLiveTaggedObject) {
  SceneObject& doomed = Scene().CreateObject("Doomed");
  doomed.AddComponent<platform::UiTag>("UI", "Main");
  SceneObject& main = Scene().CreateObject("MainCanvas");
  main.AddComponent<platform::UiTag>("UI", "Main");
  main.SetActive(false);
  SceneObject& popupCanvas = Scene().CreateObject("PopupCanvas");
  popupCanvas.AddComponent<platform::UiTag>("UIPopup", "Canvas");

  // Two objects carry this tag pair, and the one tagged first wins.
  EXPECT_EQ(platform::UiTags::Find("UI", "Main"), &doomed);
  // Destroy leaves the object in place until the end of the frame. No frame is run here, so the
  // lookup itself has to pass over objects already marked.
  Scene().Destroy(doomed);
  EXPECT_EQ(platform::UiTags::Find("UI", "Main"), &main) << "inactive objects count, doomed ones not";
  EXPECT_EQ(platform::UiTags::Find("UIPopup", "Canvas"), &popupCanvas);
  // Both parts must match on one tag: "UI" and "Canvas" are each in use, but on different objects.
  EXPECT_EQ(platform::UiTags::Find("UI", "Canvas"), nullptr);
}

}  // namespace
