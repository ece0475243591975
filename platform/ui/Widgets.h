// Controls of the UI framework: buttons and toggles with their pointer behaviours, toggle groups,
// dropdowns and sliders, text input fields, progress bars and the text target that shows a bar's
// progress after a prefix.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Text;

// Anything the pointer can press: a button or a toggle. Each behaviour runs its listeners in the
// order they were attached. The pointer input functions do nothing (and answer false) while the
// object is not active in the hierarchy or is being destroyed.
class Selectable : public Component {
 public:
  UiEvent onPointerDown, onPointerUp, onPointerClick;

  bool PointerDown();
  bool PointerUp();
  bool Click();
  // A full press: down, up, click.
  bool Tap();

 protected:
  // The control's own reaction to a click, before the click listeners.
  virtual void OnClickAction() {}
  // Live and active in the hierarchy: the pointer (or a user's choice) can reach it.
  bool Accepts() const;
};

class Button : public Selectable {};

class Toggle;

// Keeps at most one of its toggles on. Unless allowSwitchOff, it also keeps one on: switching off
// the only toggle that is on is refused.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // The member toggles that are on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;

 private:
  friend class Toggle;
  std::vector<Ref<Toggle>> members_;
};

// An on/off toggle. Every assignment of a state runs the handler of that state, whether or not the
// state changed; a switch by the user (a click, or UserSwitch) does the same. In a group, turning
// one on first turns the group's other toggles off (their off handlers run), then runs its own on
// handler. An assignment refused by the group changes nothing and runs no handler.
class Toggle : public Selectable {
 public:
  UiEvent onTurnedOn, onTurnedOff;

  bool IsOn() const { return isOn_; }
  // Answers false when the group refused the assignment.
  bool SetIsOn(bool on);
  bool UserSwitch(bool on) { return SetIsOn(on); }

  // Editor data: the state before any assignment, set without running a handler.
  void SetInitialState(bool on) { isOn_ = on; }
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return group_.Get(); }

 protected:
  void OnClickAction() override { SetIsOn(!isOn_); }

 private:
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

// A dropdown: a list of options and the index of the chosen one. Rules:
// - A value is clamped to the options. Setting it raises onValueChanged only when it really changes:
//   setting the current value, or the user's choice of the option already chosen, raises nothing.
//   Listeners read the new value with Value().
// - The caption text (when set) shows the chosen option's text.
// - Choose is the user's pick: refused (false) while the dropdown cannot be reached or for an index
//   outside the options.
class Dropdown : public Selectable {
 public:
  struct OptionData {
    std::string text;
  };

  // Editor data.
  std::vector<OptionData> options;
  Text* captionText = nullptr;
  // The value before any assignment, set without an event.
  void SetInitialValue(int value);

  UiEvent onValueChanged;

  int Value() const { return value_; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  bool Choose(int index);
  void RefreshShownValue();

 protected:
  void OnCreated() override;

 private:
  int Clamped(int value) const;
  int value_ = 0;
};

// A slider over [minValue, maxValue]; setting a value clamps it and raises onValueChanged only when
// it changes.
class Slider : public Selectable {
 public:
  // Editor data.
  float minValue = 0;
  float maxValue = 1;

  UiEvent onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value);

 private:
  float value_ = 0;
};

// What an input field takes and how it shows it. Headless, the type only decides how the text is
// shown: a password shows one '*' per character.
enum class InputContentType { Standard, EmailAddress, Password };

// A single-line text input field. Rules:
// - The text is cut to characterLimit characters (UTF-8 code points; 0 means no limit), whether set
//   by code or typed; SetText raises onValueChanged only when the kept text differs from the old.
// - The text component (when set) shows the text, masked for a password; the placeholder's object
//   (when set) is active exactly while the text is empty.
// - Type is the user's entry, added at the end: refused (false) while the field cannot be reached.
class InputField : public Selectable {
 public:
  // Editor data.
  InputContentType contentType = InputContentType::Standard;
  int characterLimit = 0;
  Text* textComponent = nullptr;
  // A graphic of any kind; the login popup writes its text only when it is a text.
  Component* placeholder = nullptr;

  UiEvent onValueChanged;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  bool Type(std::string_view typed);
  // The text as the field shows it.
  std::string ShownText() const;
  void SetContentType(InputContentType type);

 protected:
  void OnCreated() override;

 private:
  void Refresh();
  std::string text_;
};

// Writes a bar's progress into the text on its object: the prefix, then the progress as a whole
// percentage ("Loading 45%").
class TextProgressTarget : public Component {
 public:
  void SetPrefix(std::string prefix);
  const std::string& Prefix() const { return prefix_; }
  void SetProgress(float value);

 private:
  void Write();
  std::string prefix_;
  float value_ = 0;
};

// A progress bar that plays to each value it is given. Headless, the animation's only observable is
// its sequence of targets; the value shown is the last target.
class ProgressBar : public Component {
 public:
  // Editor data.
  TextProgressTarget* textTarget = nullptr;

  void PlayTo(float value);
  float Value() const { return targets_.empty() ? 0.0f : targets_.back(); }
  const std::vector<float>& Targets() const { return targets_; }

 private:
  std::vector<float> targets_;
};

}  // namespace platform
