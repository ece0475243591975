/*
 * Checks how scene objects and their components live: when hooks run, how activation spreads
 * through the tree, and how destruction is put off to the end of a frame. Most tests build a few
 * objects, change them between calls to Frames, and compare a shared journal in which Probe
 * components record their hooks with frame numbers. Changes made before the first step are
 * recorded under frame 0. Creating, enabling and disabling hooks run at once when the object's
 * state calls for them, while first-frame, frame and destroy hooks wait for a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/core/Scene.h"

using platform::Ref;
using platform::SceneObject;

namespace {

// Writes every life-cycle call, with its frame, to a shared journal.
class Probe : public platform::Component {
 public:
  Probe(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

 protected:
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnFirstFrame() override { Note("first"); }
  // Off unless a test asks for it, so that the journal is not filled with a line per frame where
  // only the other hooks matter.
  void OnFrame() override {
    if (logFrames) Note("frame");
  }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }

 public:
  bool logFrames = false;

 private:
  void Note(const char* what) {
    // A line reads tag, hook, frame, as in "a first 1"; tests compare or search this exact text,
    // so its form must stay as it is.
    journal_->push_back(tag_ + " " + what + " " + std::to_string(platform::Runtime::Current().Frame()));
  }
  std::vector<std::string>* journal_;
  std::string tag_;
};

class SceneTest : public testing_support::PlatformFixture {
 protected:
  platform::Scene& Scene() { return Rt().GetScene(); }
  std::vector<std::string> journal;
};

TEST_F(SceneTest, LifeCycleOrderAcrossFrames) {
  auto& object = Scene().CreateObject("A");
  auto& probe = object.AddComponent<Probe>(&journal, "a");
  probe.logFrames = true;
  Frames(2);
  object.SetActive(false);
  Frames(1);
  object.SetActive(true);
  Frames(1);
  Scene().Destroy(object);
  // Destroy only marks the object: the last journal line is still that of frame 4. In frame 5 the
  // object takes its frame once more and is then disabled and destroyed.
  EXPECT_EQ(journal.back(), "a frame 4") << "destroy is deferred";
  Frames(1);
  // Frame 3 leaves no line because the object was inactive. "first" stands only once, so enabling
  // again does not repeat the start.
  EXPECT_EQ(journal, (std::vector<std::string>{"a created 0", "a enabled 0", "a first 1", "a frame 1",
                                               "a frame 2", "a disabled 2", "a enabled 3", "a frame 4",
                                               "a frame 5", "a disabled 5", "a destroyed 5"}));
}

TEST_F(SceneTest, PrefabHooksRunAfterTheWholeTreeExistsInCreationOrder) {
  Probe* childProbe = nullptr;
  bool childSeenAtCreation = false;
  struct Peek : platform::Component {
    Probe** child;
    bool* seen;
    // Takes the address of the caller's pointer, because the child does not exist yet when this
    // component is added; the pointer is read only in the hook.
    Peek(Probe** c, bool* s) : child(c), seen(s) {}
    void OnCreated() override { *seen = *child != nullptr; }
  };
  // Hooks are held back until the building function returns. Peek is the first component of the
  // root, so its creation hook runs before the others, and it must already see the child that was
  // added after it.
  Scene().Instantiate([&](SceneObject& root) {
    root.AddComponent<Peek>(&childProbe, &childSeenAtCreation);
    root.AddComponent<Probe>(&journal, "root");
    auto& child = Scene().CreateObject("Child", &root);
    childProbe = &child.AddComponent<Probe>(&journal, "child");
    EXPECT_TRUE(journal.empty()) << "no hook runs while the tree is being built";
  });
  EXPECT_TRUE(childSeenAtCreation);
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"root created 0", "root enabled 0", "child created 0",
                                               "child enabled 0", "root first 1", "child first 1"}));
}

// On an inactive object even the creation hook waits: it is recorded at frame 2, when the object
// is activated, and not at frame 0, when the component was added.
TEST_F(SceneTest, InactiveObjectWakesAndStartsOnlyWhenActivated) {
  auto& object = Scene().CreateObject("Sleeper");
  object.SetActive(false);
  object.AddComponent<Probe>(&journal, "s");
  Frames(2);
  EXPECT_TRUE(journal.empty());
  object.SetActive(true);
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"s created 2", "s enabled 2", "s first 3"}));
}

// The first-frame step: components start in creation order whatever order they were enabled in; one
// enabled by another's first frame starts at the next step; one disabled before its step starts once
// enabled again, and one destroyed before its step never starts.
TEST_F(SceneTest, ComponentsStartInCreationOrderAtTheStepAfterTheirEnabling) {
  auto& early = Scene().CreateObject("Early");
  early.SetActive(false);
  early.AddComponent<Probe>(&journal, "early");
  auto& late = Scene().CreateObject("Late");
  late.SetActive(false);
  late.AddComponent<Probe>(&journal, "late");
  auto& paused = Scene().CreateObject("Paused");
  paused.AddComponent<Probe>(&journal, "paused");
  // Made and destroyed in one frame, after that frame's first-frame step.
  struct Spawner : platform::Component {
    std::vector<std::string>* journal;
    explicit Spawner(std::vector<std::string>* j) : journal(j) {}
    void OnFrame() override {
      // Acts in frame 1 only, so there is a single doomed object.
      if (platform::Runtime::Current().Frame() != 1) return;
      auto& doomed = Object().GetScene().CreateObject("Doomed");
      doomed.AddComponent<Probe>(journal, "doomed");
      Object().GetScene().Destroy(doomed);
    }
  };
  Scene().CreateObject("Spawner").AddComponent<Spawner>(&journal);
  struct Waker : platform::Component {
    SceneObject* target;
    explicit Waker(SceneObject* t) : target(t) {}
    // Runs inside the first-frame step of frame 1. The sleeper becomes enabled there but has
    // missed that step, so it starts in frame 2, although it was created before the waker.
    void OnFirstFrame() override { target->SetActive(true); }
  };
  auto& sleeper = Scene().CreateObject("Sleeper");
  sleeper.SetActive(false);
  sleeper.AddComponent<Probe>(&journal, "sleeper");
  Scene().CreateObject("Waker").AddComponent<Waker>(&sleeper);
  // Enabled in the opposite order to their creation, yet "early" must start first.
  late.SetActive(true);
  early.SetActive(true);
  // Enabled since its making but switched off before any step, so its start is still owed. It is
  // switched on again after frame 2 and starts in frame 3.
  paused.SetActive(false);
  Frames(2);
  paused.SetActive(true);
  Frames(1);
  const std::vector<std::string> starts = [&] {
    std::vector<std::string> picked;
    // Keeps only the lines of first-frame hooks; a start of "doomed" would show up here as an
    // extra entry.
    for (const auto& line : journal)
      if (line.find(" first ") != std::string::npos) picked.push_back(line);
    return picked;
  }();
  EXPECT_EQ(starts,
            (std::vector<std::string>{"early first 1", "late first 1", "sleeper first 2", "paused first 3"}));
}

// Components without frame work drop out of the frame walk; those with it keep their frames and their
// creation order through those departures, destructions around them and a late start.
TEST_F(SceneTest, FrameWorkKeepsItsOrderAsComponentsWithoutItDropOutAndOthersAreDestroyed) {
  // Overrides no hook at all, so there is no frame work to keep it in the walk.
  struct Idle : platform::Component {};
  std::vector<Probe*> busy;
  const auto addBusy = [&](const char* tag) {
    busy.push_back(&Scene().CreateObject(tag).AddComponent<Probe>(&journal, tag));
    busy.back()->logFrames = true;
  };
  SceneObject& sleeper = Scene().CreateObject("sleeper");
  sleeper.SetActive(false);
  sleeper.AddComponent<Probe>(&journal, "sleeper").logFrames = true;
  addBusy("b0");
  SceneObject& idle = Scene().CreateObject("idle");
  idle.AddComponent<Idle>();
  for (const char* tag : {"b1", "b2", "b3"}) addBusy(tag);
  Frames(2);  // the idle one has left the walk
  // This is b1, taken from the middle of the walk, while the idle object's destruction concerns a
  // component that has already left it.
  Scene().Destroy(busy[1]->Object());
  Scene().Destroy(idle);
  sleeper.SetActive(true);  // created first, started last: it still takes its frame first
  // Frame 3 carries out the two destructions and the sleeper's start. The journal is then cleared,
  // so that frame 4 alone shows the settled order.
  Frames(1);
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"sleeper frame 4", "b0 frame 4", "b2 frame 4", "b3 frame 4"}));
}

TEST_F(SceneTest, DeactivatingAParentDisablesActiveChildrenOnly) {
  auto& parent = Scene().CreateObject("P");
  auto& on = Scene().CreateObject("On", &parent);
  auto& off = Scene().CreateObject("Off", &parent);
  on.AddComponent<Probe>(&journal, "on");
  off.AddComponent<Probe>(&journal, "off");
  // Already off by itself, so deactivating the parent must not tell it a second time. The clear
  // below removes the line this call writes.
  off.SetActive(false);
  journal.clear();
  parent.SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"on disabled 0"}));
  EXPECT_FALSE(on.ActiveInHierarchy());
  // The child's own flag is untouched; only its state in the hierarchy follows the parent.
  EXPECT_TRUE(on.ActiveSelf());
}

// Runs a given action when it is enabled.
class OnEnable : public platform::Component {
 public:
  explicit OnEnable(std::function<void()> action) : action_(std::move(action)) {}

 protected:
  // Gives a test a way to change the tree from inside an enabling walk, at the point where this
  // component's object is reached.
  void OnEnabled() override { action_(); }

 private:
  std::function<void()> action_;
};

// An enabling walk goes down the tree with what it knows of the parents, but a hook on the way may
// change that: whatever it takes out of the active hierarchy is not enabled after it.
TEST_F(SceneTest, AHookThatChangesActivationDuringAnEnablingWalkIsHonoured) {
  struct Case {
    const char* what;
    // Runs when First is enabled, before the walk reaches Later and its child Below.
    std::function<void(SceneObject& root, SceneObject& later, SceneObject& elsewhere)> hook;
    std::vector<std::string> enabled;  // the probes enabled after the hook
  } cases[] = {
      {"deactivates the root",
       [](SceneObject& root, SceneObject&, SceneObject&) { root.SetActive(false); },
       {}},
      {"deactivates the later sibling",
       [](SceneObject&, SceneObject& later, SceneObject&) { later.SetActive(false); },
       {}},
      {"moves the later sibling under an inactive object",
       [](SceneObject&, SceneObject& later, SceneObject& elsewhere) { later.SetParent(&elsewhere); },
       {}},
      {"moves the later sibling under an active object",
       [](SceneObject&, SceneObject& later, SceneObject& elsewhere) {
         // The new parent is made active before the move, so Later goes from one active tree to
         // another and must still be enabled, once.
         elsewhere.SetActive(true);
         later.SetParent(&elsewhere);
       },
       {"later", "below"}},
      {"activates an unrelated object",
       [](SceneObject&, SceneObject&, SceneObject& elsewhere) { elsewhere.SetActive(true); },
       {"later", "below"}},
  };
  for (const Case& c : cases) {
    auto& root = Scene().CreateObject("Root");
    auto& first = Scene().CreateObject("First", &root);
    auto& later = Scene().CreateObject("Later", &root);
    auto& below = Scene().CreateObject("Below", &later);
    auto& elsewhere = Scene().CreateObject("Elsewhere");
    elsewhere.SetActive(false);
    // The root is switched off before components are added, so no hook runs until the walk that
    // SetActive(true) starts below.
    root.SetActive(false);
    first.AddComponent<OnEnable>([&] { c.hook(root, later, elsewhere); });
    later.AddComponent<Probe>(&journal, "later");
    below.AddComponent<Probe>(&journal, "below");
    // Removes what the destructions of the previous case wrote.
    journal.clear();
    root.SetActive(true);
    std::vector<std::string> expected;
    // The objects are enabled parent first, and each finishes both hooks before its child begins:
    // for the "unrelated object" case later created, later enabled, below created, below enabled.
    for (const auto& tag : c.enabled)
      for (const char* hook : {" created ", " enabled "})
        expected.push_back(tag + hook + std::to_string(Rt().Frame()));
    EXPECT_EQ(journal, expected) << c.what;
    // Later may have been moved under Elsewhere, so both trees are destroyed, and a frame is
    // stepped to carry it out before the next case reuses the names.
    Scene().Destroy(root);
    Scene().Destroy(elsewhere);
    Frames(1);
  }
}

TEST_F(SceneTest, AnObjectCannotBePlacedUnderItself) {
  auto& top = Scene().CreateObject("Top");
  auto& middle = Scene().CreateObject("Middle", &top);
  auto& bottom = Scene().CreateObject("Bottom", &middle);
  // Tries the object itself, its child and its grandchild. Any of these would close a loop in the
  // tree, so the parent must stay null each time.
  for (SceneObject* below : {&top, &middle, &bottom}) {
    top.SetParent(below);
    EXPECT_EQ(top.Parent(), nullptr) << below->Name();
  }
  EXPECT_EQ(bottom.Parent(), &middle);
  EXPECT_EQ(top.Children(), std::vector<SceneObject*>{&middle});
  EXPECT_TRUE(bottom.ActiveInHierarchy());
  // Three attempts are made but two lines are logged: one of them is turned down without a
  // message.
  EXPECT_EQ(log.Tagged().size(), 2u) << "the two refusals are logged";
}

TEST_F(SceneTest, AChildTakenOutOfADoomedParentLivesOnAndOneMovedInIsDoomed) {
  auto& doomed = Scene().CreateObject("Doomed");
  auto& rescued = Scene().CreateObject("Rescued", &doomed);
  auto& joining = Scene().CreateObject("Joining");
  // Dooms the whole subtree, but the objects live until the frame ends, so moving one in or out
  // can still change its fate.
  Scene().Destroy(doomed);
  rescued.SetParent(nullptr);
  joining.SetParent(&doomed);
  EXPECT_FALSE(rescued.IsPendingDestroy());
  EXPECT_TRUE(joining.IsPendingDestroy());
  // The Refs are taken while both objects exist. After the frame the plain reference to the
  // joining object would dangle, and only its Ref can still be asked.
  Ref<SceneObject> rescuedRef = &rescued, joiningRef = &joining;
  Frames(1);
  EXPECT_FALSE(joiningRef);
  ASSERT_TRUE(rescuedRef);
  EXPECT_EQ(Scene().FindByName("Rescued"), &rescued);

  // It can still be destroyed on its own, even when it was doomed through its parent at the time.
  auto& parent = Scene().CreateObject("Parent");
  rescued.SetParent(&parent);
  Scene().Destroy(parent);
  // Now the object is doomed twice, through its parent and by itself. Leaving the parent lifts
  // only the first, so it stays pending and is gone after the next frame.
  Scene().Destroy(rescued);
  rescued.SetParent(nullptr);
  EXPECT_TRUE(rescued.IsPendingDestroy());
  Frames(1);
  EXPECT_FALSE(rescuedRef);
}

TEST_F(SceneTest, RefsReadNoneOnlyAfterTheEndOfTheFrame) {
  auto& object = Scene().CreateObject("Doomed");
  auto& probe = object.AddComponent<Probe>(&journal, "d");
  Ref<SceneObject> objectRef = &object;
  Ref<Probe> probeRef = &probe;
  // A Ref to a component type converts to a Ref to its base and goes empty together with the one
  // it came from.
  Ref<platform::Component> baseRef = probeRef;
  Scene().Destroy(object);
  // Until the frame ends the object still exists and its Ref still reads as set, though a search
  // by name already passes it over.
  EXPECT_TRUE(objectRef);
  EXPECT_TRUE(object.IsPendingDestroy());
  EXPECT_EQ(Scene().FindByName("Doomed"), nullptr) << "a doomed object is not found by name";
  Frames(1);
  EXPECT_FALSE(objectRef);
  EXPECT_TRUE(probeRef == nullptr);
  // Once its target is gone, a Ref compares equal to one that was never set.
  EXPECT_TRUE(baseRef == Ref<platform::Component>());
  EXPECT_EQ(Scene().FindFirst<Probe>(), nullptr);
}

TEST_F(SceneTest, FindFirstSkipsDestroyedAndKeepsCreationOrder) {
  auto& first = Scene().CreateObject("1");
  first.AddComponent<Probe>(&journal, "1");
  auto& second = Scene().CreateObject("2");
  auto& secondProbe = second.AddComponent<Probe>(&journal, "2");
  // With two probes alive the one created first is returned; once its object is gone, the search
  // moves on to the second.
  EXPECT_EQ(&Scene().FindFirst<Probe>()->Object(), &first);
  Scene().Destroy(first);
  Frames(1);
  EXPECT_EQ(Scene().FindFirst<Probe>(), &secondProbe);
}

TEST_F(SceneTest, DestroyHandlersMayDestroyMoreInTheSamePass) {
  struct Chain : platform::Component {
    SceneObject* next = nullptr;
    void OnDestroyed() override {
      // Called while the destroy pass is running. The pass has to pick up the added object as
      // well, since the test steps only one frame and then expects the scene to be empty.
      if (next != nullptr) Object().GetScene().Destroy(*next);
    }
  };
  auto& a = Scene().CreateObject("a");
  auto& b = Scene().CreateObject("b");
  a.AddComponent<Chain>().next = &b;
  Ref<SceneObject> bRef = &b;
  Scene().Destroy(a);
  Frames(1);
  EXPECT_FALSE(bRef);
  EXPECT_TRUE(Scene().Objects().empty());
}

TEST_F(SceneTest, UnloadKeepsObjectsMarkedToSurvive) {
  auto& kept = Scene().CreateObject("kept");
  auto& child = Scene().CreateObject("child", &kept);
  // Asked for the child, but it is the root that must survive the unload, with the child still
  // beneath it.
  Scene().KeepAcrossScenes(child);  // marks its root
  Scene().CreateObject("gone");
  // Unloading puts off the destruction like Destroy does, so a frame is stepped before looking for
  // what is left.
  Scene().UnloadSceneObjects();
  Frames(1);
  EXPECT_NE(Scene().FindByName("kept"), nullptr);
  EXPECT_EQ(Scene().FindByName("gone"), nullptr);
  EXPECT_EQ(kept.FindChild("child"), &child);
}

}  // namespace

namespace {

class Throwing : public platform::Component {
 protected:
  // A start that throws is neither repeated nor taken as a reason to drop the component: the log
  // shows it once, and OnFrame is still called in frames 1 and 2.
  void OnFirstFrame() override { throw std::runtime_error("no start"); }
  void OnFrame() override { throw std::runtime_error("no frame"); }
};

TEST_F(SceneTest, AHookThatThrowsIsLoggedAndTheOthersGoOn) {
  // Created before the good object, so its hooks throw first in each step, and the good one's
  // lines prove that the walk went on past the failure.
  Scene().CreateObject("Bad").AddComponent<Throwing>();
  auto& good = Scene().CreateObject("Good").AddComponent<Probe>(&journal, "g");
  good.logFrames = true;
  Frames(2);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"g created 0", "g enabled 0", "g first 1", "g frame 1", "g frame 2"}));
  // Each failure is logged under the hook's name and the object's name, in the order in which they
  // happened.
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"error OnFirstFrame of Bad failed: no start",
                                                    "error OnFrame of Bad failed: no frame",
                                                    "error OnFrame of Bad failed: no frame"}));
}

}  // namespace
