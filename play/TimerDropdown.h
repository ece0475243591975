// The play view's countdown timer: a dropdown of choices (the first means no timer), the remaining
// time as a text, and the pulse the play view runs on a tap during a countdown. It knows nothing of
// sounds: the play view hands it one action for every choice change and one for the end of a count.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

// States: idle (no count, time text hidden, choice 0) and counting (time text shown, routine running).
// A choice other than 0 goes from either state to counting and restarts the count; choice 0 goes to
// idle, as does a choice with no seconds entry (logged); reaching zero goes to idle and then runs the
// time-up action. Every enabling starts idle; a disabling cuts a running count off without firing it.
// The play view keeps this component outside what its hide-UI toggle hides, so hiding the widgets
// leaves a count running.
class TimerDropdown : public platform::Component {
 public:
  // Editor data.
  platform::Dropdown* mP_Dropdown = nullptr;
  platform::Text* text = nullptr;
  platform::SceneObject* showTimerTextObj = nullptr;
  // Seconds of each choice, by choice number; the entry of choice 0 is not used.
  std::vector<int> listTimer;
  platform::Vector3 scaleTo{1.2f, 1.2f, 1};
  platform::Vector3 scaleNomarl{1, 1, 1};

  bool IsCountDown() const { return isCountDown; }
  void IsCountDown(bool value) { isCountDown = value; }
  void SetActionOnTimeUp(std::function<void()> action) { actionOnTimeUp = std::move(action); }
  void SetActionSetStateNormalOfSoundController(std::function<void()> action) {
    actionOnChangeValue = std::move(action);
  }
  // The pulse: the dropdown and its time text swing to scaleTo and back, without end, until KillTween.
  void SetAnimWhenClickInCountDown();
  void KillTween();
  void SetNomarlScale();

 protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnDisabled() override;

 private:
  static constexpr int kTimerTweenId = 1;
  static constexpr int kTimeTextTweenId = 2;

  void SetStateNormal();
  // The object that pulses: the dropdown the user sees, wherever this component sits.
  const platform::SceneObject* DropdownObject() const;
  void OnChoiceChanged();
  void ShowTimer(const platform::Dropdown& dropdown);
  void CountDownTimer(platform::Text* timerText, int seconds);
  platform::Sequence ShowCountDownTimer(platform::Ref<platform::Text> timerText, int seconds);

  std::function<void()> actionOnTimeUp;
  std::function<void()> actionOnChangeValue;
  // The shared scheduler; it reads none once destroyed (at shutdown it may go before this view).
  platform::Ref<platform::SequenceScheduler> _timing;
  platform::SequenceHandle _timeCounterHandle;
  bool isCountDown = false;
};
