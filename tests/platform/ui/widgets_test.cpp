/*
 * Drives the UI widgets through their public calls and checks which events they raise, in what
 * order, and the state they end in. Listeners write short strings to the fixture's journal or bump
 * a local counter, and a test compares that record with the one it expects. The table-driven tests
 * build new widgets for each case and clear the journal first where they use it, so no case sees
 * the events of the one before. Calls take effect at once; only the test of the skeleton's start
 * time steps frames.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/ui/Skeleton.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

using platform::SceneObject;
using platform::Toggle;

namespace {

using Journal = std::vector<std::string>;

class WidgetsTest : public testing_support::PlatformFixture {
 protected:
  // The initial state goes in before the listeners, so seeding a toggle cannot write to the
  // journal. The listeners copy the name, which becomes the prefix of their entries, and a null
  // group leaves the toggle on its own.
  Toggle& MakeToggle(const std::string& name, bool initiallyOn, platform::ToggleGroup* group = nullptr) {
    auto& toggle = Rt().GetScene().CreateObject(name).AddComponent<Toggle>();
    toggle.SetInitialState(initiallyOn);
    toggle.SetGroup(group);
    toggle.onTurnedOn.AddListener([this, name] { journal.push_back(name + " on"); });
    toggle.onTurnedOff.AddListener([this, name] { journal.push_back(name + " off"); });
    return toggle;
  }
  // Entries stand in the order the listeners ran, so comparing the whole vector checks order as
  // well as count.
  Journal journal;
};

TEST_F(WidgetsTest, ToggleAssignmentsRunTheirHandlers) {
  // A click takes no argument, so with byClick set the value of on is not used; the table writes
  // there the state the click aims for.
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
  // Group case in steps: a starts on, so assigning b on gives "a off", "b on", and the click on a
  // then gives "b off", "a on". In the refusal case both ways of switching off a, the only one on,
  // leave no entry, while b, already off, still runs its handler.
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
    // A group per case keeps the toggles of earlier cases, which stay in the scene under the same
    // names, from taking part.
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
  // Registered out of order on purpose: the expected down, up, click can then come only from the
  // tap itself, while "click 1" before "click 2" shows the order of attaching.
  button.onPointerClick.AddListener([this] { journal.push_back("click 1"); });
  button.onPointerUp.AddListener([this] { journal.push_back("up"); });
  button.onPointerDown.AddListener([this] { journal.push_back("down"); });
  button.onPointerClick.AddListener([this] { journal.push_back("click 2"); });
  EXPECT_TRUE(button.Tap());
  EXPECT_EQ(journal, (Journal{"down", "up", "click 1", "click 2"}));

  object.SetActive(false);
  EXPECT_FALSE(button.Tap());
  // Active again before it is destroyed, so that the refused pointer up is due to the destruction
  // and not to the inactive object. No frame may be stepped in between, as the old reference is
  // still used.
  object.SetActive(true);
  Rt().GetScene().Destroy(object);
  EXPECT_FALSE(button.PointerUp());
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(WidgetsTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  auto& button = Rt().GetScene().CreateObject("Fire").AddComponent<platform::Button>();
  // The throwing listener comes first, so "second" in the journal proves that the exception was
  // caught per listener and did not end the round. Its message ends up in the log line, and
  // PointerUp still reports true.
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
  // The bar reaches the text through this target. Nothing hands the Text to the target; the two
  // only share an object.
  bar.textTarget = &target;
  target.SetPrefix("Loading ");
  // The last value is lower than the one before and is still kept as given. 0.456 is 45.6 percent
  // and shows as 46, so the text is rounded; cutting off the fraction would show 45.
  for (float v : {0.1f, 0.9f, 0.915f, 0.456f}) bar.PlayTo(v);
  EXPECT_EQ(bar.Targets(), (std::vector<float>{0.1f, 0.9f, 0.915f, 0.456f}));
  EXPECT_FLOAT_EQ(bar.Value(), 0.456f);
  EXPECT_EQ(text.GetText(), "Loading 46%");
  // A new prefix rewrites the text at once with the value already reached, without another PlayTo.
  target.SetPrefix("Chargement ");
  EXPECT_EQ(text.GetText(), "Chargement 46%");
}

// Only a real change of the value raises the event; the caption follows the value.
TEST_F(WidgetsTest, DropdownRaisesValueChangedOnlyOnARealChange) {
  // Set and SetSilently are assignments by code, which clamp or notify as their case says; Choose
  // stands for the user, whose choice can be refused.
  struct Step {
    enum Kind { Set, SetSilently, Choose } kind;
    int value;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Journal expected;  // "changed N" per event, "refused" per refused choice
    int finalValue;
  };
  // With four options the highest index is 3: Set 9 becomes 3 and raises, Set 4 becomes 3 again
  // and is no change, Set -2 becomes 0 and raises. Choose does not clamp, so 4 is refused and the
  // value stays 0.
  const std::vector<Case> cases = {
      {"a new value raises one event", {{Step::Set, 2}}, {"changed 2"}, 2},
      {"the current value raises nothing",
       {{Step::Set, 0}, {Step::Set, 2}, {Step::Set, 2}},
       {"changed 2"},
       2},
      {"back to 0 from another choice is a change",
       {{Step::Set, 3}, {Step::Set, 0}},
       {"changed 3", "changed 0"},
       0},
      {"values are clamped before they are compared",
       {{Step::Set, 9}, {Step::Set, 4}, {Step::Set, -2}},
       {"changed 3", "changed 0"},
       0},
      {"the user's choice of the chosen option raises nothing",
       {{Step::Choose, 1}, {Step::Choose, 1}},
       {"changed 1"},
       1},
      {"a choice outside the options is refused", {{Step::Choose, 4}}, {"refused"}, 0},
      {"a silent assignment raises nothing, and the next one compares with it",
       {{Step::SetSilently, 2}, {Step::Set, 2}, {Step::Set, 1}},
       {"changed 1"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    SceneObject& object = Rt().GetScene().Instantiate([](SceneObject& root) {
      auto& label = root.GetScene().CreateObject("Label", &root).AddComponent<platform::Text>();
      auto& d = root.AddComponent<platform::Dropdown>();
      d.options = {{"none"}, {"5 s"}, {"10 s"}, {"1 h"}};
      d.captionText = &label;
    });
    // The builder's own references end with the lambda, so the parts are fetched again from the
    // finished object, the caption by its child name.
    auto& dropdown = *object.GetComponent<platform::Dropdown>();
    auto& caption = *object.FindChild("Label")->GetComponent<platform::Text>();
    // The listener reads the value back, so an entry carries the new number only if the value is
    // stored before the event is raised.
    dropdown.onValueChanged.AddListener(
        [this, &dropdown] { journal.push_back("changed " + std::to_string(dropdown.Value())); });
    for (const Step& step : c.steps) {
      if (step.kind == Step::Set) dropdown.SetValue(step.value);
      if (step.kind == Step::SetSilently) dropdown.SetValueWithoutNotify(step.value);
      // Choosing the current option again is accepted without an event; only a false result counts
      // as refused.
      if (step.kind == Step::Choose && !dropdown.Choose(step.value)) journal.push_back("refused");
    }
    EXPECT_EQ(journal, c.expected);
    EXPECT_EQ(dropdown.Value(), c.finalValue);
    // Holds for silent assignments too. In the refused case no value was ever set, so the caption
    // must show the first option, "none", from the start.
    EXPECT_EQ(caption.GetText(), dropdown.options[static_cast<std::size_t>(c.finalValue)].text);
  }
}

TEST_F(WidgetsTest, DropdownRefusesTheUsersChoiceWhileInactive) {
  SceneObject& object = Rt().GetScene().CreateObject("Timer");
  auto& dropdown = object.AddComponent<platform::Dropdown>();
  dropdown.options = {{"none"}, {"5 s"}};
  object.SetActive(false);
  // Option 1 exists, so the refusal can come only from the inactive object.
  EXPECT_FALSE(dropdown.Choose(1));
  EXPECT_EQ(dropdown.Value(), 0);
}

// A name that is already current, with the same loop setting, neither restarts nor counts.
TEST_F(WidgetsTest, SkeletonStartsAnAnimationOnlyWhenNameOrLoopChanges) {
  struct Step {
    const char* name;
    bool loop;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int starts;
    std::string current;
  };
  // Starts are counted per change: speak, ilde, speak makes 3. Clearing with an empty name changes
  // the current name but leaves the count at 1.
  const std::vector<Case> cases = {
      {"a new name starts", {{"speak", true}}, 1, "speak"},
      {"the current name does nothing", {{"speak", true}, {"speak", true}}, 1, "speak"},
      {"idle then speak again restarts speak",
       {{"speak", true}, {"ilde", true}, {"speak", true}},
       3,
       "speak"},
      {"the current name with another loop setting restarts",
       {{"speak", true}, {"speak", false}},
       2,
       "speak"},
      {"an empty name clears without a start", {{"speak", true}, {"", true}}, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& skeleton = Rt().GetScene().CreateObject("Wave").AddComponent<platform::SkeletonAnimation>();
    for (const Step& step : c.steps) {
      // The loop setting goes first because SetAnimationName compares and starts with it; set
      // afterwards, a step would work with the setting of the step before.
      skeleton.loop = step.loop;
      skeleton.SetAnimationName(step.name);
    }
    EXPECT_EQ(skeleton.StartCount(), c.starts);
    EXPECT_EQ(skeleton.AnimationName(), c.current);
  }
}

TEST_F(WidgetsTest, SkeletonKeepsTheTimeOfItsLastStart) {
  auto& skeleton = Rt().GetScene().CreateObject("Wave").AddComponent<platform::SkeletonAnimation>();
  skeleton.SetAnimationName("speak");
  // Three frames are 0.1 s of simulated time. Naming the current animation then leaves the start
  // at 0.0, while going through "ilde" restarts "speak" and moves it to 0.1.
  Frames(3);
  skeleton.SetAnimationName("speak");
  EXPECT_DOUBLE_EQ(skeleton.StartTime(), 0.0) << "no restart";
  skeleton.SetAnimationName("ilde");
  skeleton.SetAnimationName("speak");
  EXPECT_DOUBLE_EQ(skeleton.StartTime(), 0.1);
}

// The limit counts characters, not bytes; a password shows masked; the placeholder shows only while
// the text is empty; only a real change raises the event.
TEST_F(WidgetsTest, InputFieldKeepsTheTextWithinItsLimitAndShowsItAsItsTypeSays) {
  // A limit of 0 means none. The kept text is what GetText returns; the shown one is what the text
  // component displays, and the two differ for a password.
  struct Case {
    const char* name;
    platform::InputContentType type;
    int limit;
    std::vector<std::string> texts;  // set one after the other
    std::string kept, shown;
    int changes;
    bool placeholderShown;
  };
  // The accented letter takes two bytes in UTF-8: a limit of 4 keeps five bytes, and the
  // seven-byte password gives six stars. With limit 3, "abcd", "abc" and "abcx" are all cut to
  // "abc" before the comparison, hence one change. A hex escape runs on over any hex digit, so a
  // letter from a to f must not follow one directly.
  const std::vector<Case> cases = {
      {"no limit",
       platform::InputContentType::EmailAddress,
       0,
       {"ana@mail.example"},
       "ana@mail.example",
       "ana@mail.example",
       1,
       false},
      {"cut to the limit in characters",
       platform::InputContentType::Standard,
       4,
       {"caf\xc3\xa9 au lait"},
       "caf\xc3\xa9",
       "caf\xc3\xa9",
       1,
       false},
      {"a password shows one star per character",
       platform::InputContentType::Password,
       0,
       {"s\xc3\xa9same"},
       "s\xc3\xa9same",
       "******",
       1,
       false},
      {"the same text again is no change",
       platform::InputContentType::Standard,
       3,
       {"abcd", "abc", "abcx"},
       "abc",
       "abc",
       1,
       false},
      {"emptied, the placeholder comes back",
       platform::InputContentType::Standard,
       0,
       {"a", ""},
       "",
       "",
       2,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& object = Rt().GetScene().Instantiate([&c](SceneObject& root) {
      auto& field = root.AddComponent<platform::InputField>();
      field.contentType = c.type;
      field.characterLimit = c.limit;
      field.textComponent = &root.GetScene().CreateObject("Text", &root).AddComponent<platform::Text>();
      field.placeholder = &root.GetScene().CreateObject("Placeholder", &root).AddComponent<platform::Text>();
    });
    auto& field = *object.GetComponent<platform::InputField>();
    EXPECT_TRUE(object.FindChild("Placeholder")->ActiveSelf()) << "empty at first";
    int changes = 0;
    // The counter lives for one iteration and the listener holds a reference to it, so a field
    // must not be changed after its own case.
    field.onValueChanged.AddListener([&changes] { ++changes; });
    for (const auto& text : c.texts) field.SetText(text);
    EXPECT_EQ(field.GetText(), c.kept);
    EXPECT_EQ(object.FindChild("Text")->GetComponent<platform::Text>()->GetText(), c.shown);
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(object.FindChild("Placeholder")->ActiveSelf(), c.placeholderShown);
  }
}

TEST_F(WidgetsTest, InputFieldTakesTypingAtTheEndOnlyWhileReachable) {
  SceneObject& object = Rt().GetScene().CreateObject("Name");
  auto& field = object.AddComponent<platform::InputField>();
  field.characterLimit = 5;
  EXPECT_TRUE(field.Type("abc"));
  // Only "de" still fits under the limit of 5; typing that is cut short still reports true.
  EXPECT_TRUE(field.Type("def"));
  EXPECT_EQ(field.GetText(), "abcde");
  object.SetActive(false);
  EXPECT_FALSE(field.Type("x"));
  field.SetText("");
  EXPECT_EQ(field.GetText(), "") << "code still sets it";
}

TEST_F(WidgetsTest, SliderClampsAndRaisesOnlyOnChange) {
  auto& slider = Rt().GetScene().CreateObject("Time").AddComponent<platform::Slider>();
  int changes = 0;
  slider.onValueChanged.AddListener([&changes] { ++changes; });
  slider.SetValue(0.5f);
  slider.SetValue(0.5f);
  // Both 7.0 and 2.0 clamp to 1.0. The first moves the value from 0.5 and is the second change;
  // the next finds 1.0 already there and raises nothing.
  slider.SetValue(7.0f);
  slider.SetValue(2.0f);
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
  EXPECT_EQ(changes, 2);
}

}  // namespace
