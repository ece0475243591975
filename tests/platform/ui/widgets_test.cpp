#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

using platform::SceneObject;
using platform::Toggle;

namespace {

using Journal = std::vector<std::string>;

class WidgetsTest : public testing_support::PlatformFixture {
 protected:
  Toggle& MakeToggle(const std::string& name, bool initiallyOn, platform::ToggleGroup* group = nullptr) {
    auto& toggle = Rt().GetScene().CreateObject(name).AddComponent<Toggle>();
    toggle.SetInitialState(initiallyOn);
    toggle.SetGroup(group);
    toggle.onTurnedOn.AddListener([this, name] { journal.push_back(name + " on"); });
    toggle.onTurnedOff.AddListener([this, name] { journal.push_back(name + " off"); });
    return toggle;
  }
  Journal journal;
};

TEST_F(WidgetsTest, ToggleAssignmentsRunTheirHandlers) {
  struct Step {
    char toggle;  // 'a' or 'b'
    bool on;
    bool byClick;
  };
  struct Case {
    const char* name;
    bool grouped;
    bool aOn, bOn;  // initial states
    std::vector<Step> steps;
    Journal expected;
    bool finalA, finalB;
  };
  const std::vector<Case> cases = {
      {"every assignment runs its handler, changed or not",
       false,
       true,
       false,
       {{'a', true, false}, {'a', true, false}, {'a', false, false}, {'b', false, false}},
       {"a on", "a on", "a off", "b off"},
       false,
       false},
      {"a click switches the state",
       false,
       false,
       false,
       {{'a', true, true}, {'a', false, true}},
       {"a on", "a off"},
       false,
       false},
      {"turning one on turns the group's other off first",
       true,
       true,
       false,
       {{'b', true, false}, {'a', true, true}},
       {"a off", "b on", "b off", "a on"},
       true,
       false},
      {"the group refuses to leave none on",
       true,
       true,
       false,
       {{'a', false, false}, {'a', false, true}, {'b', false, false}},
       {"b off"},
       true,
       false},
      {"with none on, switching an off toggle off is no refusal",
       true,
       false,
       false,
       {{'a', false, false}},
       {"a off"},
       false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    platform::ToggleGroup* group =
        c.grouped ? &Rt().GetScene().CreateObject("Group").AddComponent<platform::ToggleGroup>() : nullptr;
    Toggle& a = MakeToggle("a", c.aOn, group);
    Toggle& b = MakeToggle("b", c.bOn, group);
    for (const auto& step : c.steps) {
      Toggle& t = step.toggle == 'a' ? a : b;
      if (step.byClick) {
        t.Click();
      } else {
        t.SetIsOn(step.on);
      }
    }
    EXPECT_EQ(journal, c.expected);
    EXPECT_EQ(a.IsOn(), c.finalA);
    EXPECT_EQ(b.IsOn(), c.finalB);
  }
}

TEST_F(WidgetsTest, ButtonBehavioursRunInAttachOrderAndOnlyWhileActive) {
  SceneObject& object = Rt().GetScene().CreateObject("Ok");
  auto& button = object.AddComponent<platform::Button>();
  button.onPointerClick.AddListener([this] { journal.push_back("click 1"); });
  button.onPointerUp.AddListener([this] { journal.push_back("up"); });
  button.onPointerDown.AddListener([this] { journal.push_back("down"); });
  button.onPointerClick.AddListener([this] { journal.push_back("click 2"); });
  EXPECT_TRUE(button.Tap());
  EXPECT_EQ(journal, (Journal{"down", "up", "click 1", "click 2"}));

  object.SetActive(false);
  EXPECT_FALSE(button.Tap());
  object.SetActive(true);
  Rt().GetScene().Destroy(object);
  EXPECT_FALSE(button.PointerUp());
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(WidgetsTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  auto& button = Rt().GetScene().CreateObject("Fire").AddComponent<platform::Button>();
  button.onPointerUp.AddListener([] { throw std::runtime_error("no clip"); });
  button.onPointerUp.AddListener([this] { journal.push_back("second"); });
  EXPECT_TRUE(button.PointerUp());
  EXPECT_EQ(journal, (Journal{"second"}));
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"error UI event listener failed: no clip"}));
}

TEST_F(WidgetsTest, ProgressBarKeepsItsTargetsAndWritesTheTextAfterThePrefix) {
  SceneObject& object = Rt().GetScene().CreateObject("Loading");
  auto& text = object.AddComponent<platform::Text>();
  auto& target = object.AddComponent<platform::TextProgressTarget>();
  auto& bar = object.AddComponent<platform::ProgressBar>();
  bar.textTarget = &target;
  target.SetPrefix("Loading ");
  for (float v : {0.1f, 0.9f, 0.915f, 0.456f}) bar.PlayTo(v);
  EXPECT_EQ(bar.Targets(), (std::vector<float>{0.1f, 0.9f, 0.915f, 0.456f}));
  EXPECT_FLOAT_EQ(bar.Value(), 0.456f);
  EXPECT_EQ(text.GetText(), "Loading 46%");
  target.SetPrefix("Chargement ");
  EXPECT_EQ(text.GetText(), "Chargement 46%");
}

}  // namespace
