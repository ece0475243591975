/*
 * Checks that objects made from a prefab template go back to a pool and are handed out again
 * instead of being made anew. A Probe on each pooled object writes its life-cycle calls, with the
 * frame number, into the fixture's journal, so a test can compare the exact sequence. Frames moves
 * the runtime on, which lets first-frame calls and destruction take effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/data/Assets.h"
#include "platform/data/ObjectPool.h"

using platform::ObjectPool;
using platform::SceneObject;

namespace {

// Writes its life-cycle calls with the frame and, when enabled, its parent's name.
class Probe : public platform::Component {
 public:
  // The journal is borrowed, and the probes of one test share it, so the order of calls across
  // objects is kept.
  explicit Probe(std::vector<std::string>* journal) : journal_(journal) {}

 protected:
  void OnCreated() override { Note("created"); }
  // The parent is read at the moment of enabling, so the journal shows whether Spawn attached the
  // object before it enabled it.
  void OnEnabled() override {
    const SceneObject* parent = Object().Parent();
    Note("enabled under " + (parent == nullptr ? std::string("root") : parent->Name()));
  }
  void OnFirstFrame() override { Note("first"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  void Note(const std::string& what) {
    journal_->push_back(what + " " + std::to_string(platform::Runtime::Current().Frame()));
  }
  std::vector<std::string>* journal_;
};

class ObjectPoolTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    platform::AssetStore::RegisterPrefab("Tests/Pooled", [this](SceneObject& root) {
      root.SetName("Pooled");
      root.AddComponent<Probe>(&journal);
    });
  }
  SceneObject& Parent(const std::string& name) { return Rt().GetScene().CreateObject(name); }
  std::vector<std::string> journal;
};

TEST_F(ObjectPoolTest, AGivenBackObjectIsReusedEnabledAgainAndNeverStartsTwice) {
  SceneObject& canvas = Parent("Canvas");
  SceneObject* first = ObjectPool::Spawn("Tests/Pooled", &canvas);
  ASSERT_NE(first, nullptr);
  Frames(1);
  ObjectPool::GiveBack(*first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(first->Parent(), nullptr) << "given back to the scene root";
  EXPECT_EQ(ObjectPool::PooledCount("Tests/Pooled"), 1u);
  ObjectPool::GiveBack(*first);  // already in the pool: nothing
  Frames(1);
  SceneObject* again = ObjectPool::Spawn("Tests/Pooled");
  EXPECT_EQ(again, first);
  EXPECT_EQ(ObjectPool::PooledCount("Tests/Pooled"), 0u);
  SceneObject* second = ObjectPool::Spawn("Tests/Pooled", &canvas);  // the only one is in use
  EXPECT_NE(second, first);
  Frames(1);
  // The first object is created in frame 0, starts in frame 1 and is given back there. In frame 2
  // it is only enabled again, now under the root, with no new "created" or "first". The second
  // object then goes through its own full start, ending with "first 3". The repeated GiveBack adds
  // no entry.
  EXPECT_EQ(journal, (std::vector<std::string>{"created 0", "enabled under Canvas 0", "first 1", "disabled 1",
                                               "enabled under root 2", "created 2", "enabled under Canvas 2",
                                               "first 3"}));
}

TEST_F(ObjectPoolTest, AGivenBackChildOutlivesItsDestroyedParent) {
  SceneObject& item = Parent("Item");
  SceneObject* anim = ObjectPool::Spawn("Tests/Pooled", &item);
  // The raw pointer cannot tell whether its object still exists after the frame; this reference
  // can.
  const platform::Ref<SceneObject> live(anim);
  Rt().GetScene().Destroy(item);
  // Given back after Destroy was called on the parent, but within the same frame. The single
  // "disabled 0" in the journal shows that the two steps together disable the child once.
  ObjectPool::GiveBack(*anim);
  Frames(1);
  ASSERT_TRUE(live);
  EXPECT_EQ(ObjectPool::Spawn("Tests/Pooled"), anim);
  EXPECT_EQ(journal, (std::vector<std::string>{"created 0", "enabled under Item 0", "disabled 0",
                                               "enabled under root 1"}));
}

TEST_F(ObjectPoolTest, ALoadedTemplateSharesThePoolOfItsPath) {
  const auto asset = platform::AssetStore::Load<platform::PrefabAsset>("Tests/Pooled");
  ASSERT_NE(asset, nullptr);
  SceneObject* made = ObjectPool::Spawn(*asset, &Parent("Popups"));
  ObjectPool::GiveBack(*made);
  // Made from the loaded asset but asked for by path: getting the same pointer shows that both
  // ways lead to one pool.
  EXPECT_EQ(ObjectPool::Spawn("Tests/Pooled"), made);
}

TEST_F(ObjectPoolTest, MissingTemplatesForeignAndDestroyedObjectsAreHandledSoftly) {
  EXPECT_EQ(ObjectPool::Spawn("Tests/Nothing"), nullptr);
  SceneObject& foreign = Parent("Overlay");
  // An object the pool did not make is switched off and reported with a warning, but does not
  // become a pooled one.
  ObjectPool::GiveBack(foreign);
  EXPECT_FALSE(foreign.ActiveSelf());
  EXPECT_FALSE(ObjectPool::IsPooledObject(foreign));

  SceneObject* pooled = ObjectPool::Spawn("Tests/Pooled");
  ObjectPool::GiveBack(*pooled);
  // The object is destroyed while it lies in the pool. After the frame it no longer counts, and
  // the next Spawn has to make a new one.
  Rt().GetScene().Destroy(*pooled);
  Frames(1);
  EXPECT_EQ(ObjectPool::PooledCount("Tests/Pooled"), 0u) << "a destroyed object is not reused";
  EXPECT_NE(ObjectPool::Spawn("Tests/Pooled"), nullptr);
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"error object pool: no template at Tests/Nothing",
                                                    "warn object pool: Overlay was not made by the pool"}));
}

}  // namespace
