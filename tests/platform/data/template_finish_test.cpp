/*
 * Checks that one globally set finishing step runs inside the build of templates registered by
 * path and of registered popups, while a prefab passed as a bare function goes without it. The
 * fixture registers the same child builder both ways, and the step and the component it adds write
 * to one journal, so a single comparison covers which roots were finished and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/data/Assets.h"
#include "platform/data/ObjectPool.h"
#include "platform/data/TemplateFinish.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Ui.h"

namespace {

using platform::SceneObject;
using Texts = std::vector<std::string>;

// Notes its creation step, so the journal shows whether it was part of the build.
class Mark : public platform::Component {
 public:
  explicit Mark(Texts* journal) : journal_(journal) {}

 protected:
  void OnCreated() override { journal_->push_back("created on " + Object().Name()); }

 private:
  Texts* journal_;
};

class TemplateFinishTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    const auto builder = [](SceneObject& root) { root.GetScene().CreateObject("Child", &root); };
    platform::AssetStore::RegisterPrefab("Tests/Finished", builder);
    // The popup root gets its container before the shared builder adds the child, so both
    // templates end with exactly one child.
    platform::PopupDatabase::Register("FinishedPopup", [builder](SceneObject& root) {
      root.AddComponent<platform::PopupContainer>();
      builder(root);
    });
    // The step captures the fixture and hands out a pointer to its journal, so it may run only
    // while the fixture lives.
    platform::TemplateFinish::Set([this](SceneObject& root) {
      journal.push_back("finish " + root.Name() + " with " + std::to_string(root.Children().size()) +
                        " child");
      // front() needs a child to exist, so the step has to run after the template's own builder.
      root.Children().front()->AddComponent<Mark>(&journal);
    });
  }
  Texts journal;
};

TEST_F(TemplateFinishTest, RegisteredTemplatesAndPopupsTakeTheStepInsideTheirBuild) {
  const auto asset = platform::AssetStore::Load<platform::PrefabAsset>("Tests/Finished");
  ASSERT_NE(asset, nullptr);
  Rt().GetScene().Instantiate(asset->GetPrefab(), nullptr, "Loaded");
  ASSERT_NE(platform::ObjectPool::Spawn("Tests/Finished"), nullptr);
  ASSERT_TRUE(platform::PopupDatabase::Fetch("FinishedPopup"));
  Rt().GetScene().Instantiate([](SceneObject& root) { root.GetScene().CreateObject("Child", &root); },
                              nullptr, "Plain");
  // The double space is the pooled root's name, which is still empty when the step runs.
  EXPECT_EQ(journal, (Texts{"finish Loaded with 1 child", "created on Child", "finish  with 1 child",
                            "created on Child", "finish FinishedPopup with 1 child", "created on Child"}))
      << "a plain prefab function is not a registered template";
  // Clearing the step leaves the popup registered: it can still be fetched, but adds no entry.
  platform::TemplateFinish::Set(nullptr);
  journal.clear();
  ASSERT_TRUE(platform::PopupDatabase::Fetch("FinishedPopup"));
  EXPECT_TRUE(journal.empty());
}

}  // namespace
