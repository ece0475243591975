/*
 * Turns a dropdown choice into a count in one-second steps and runs an action at zero. A choice
 * change passes through OnChoiceChanged to ShowTimer, which either goes idle or has CountDownTimer
 * replace the running routine on the shared scheduler. Resetting the dropdown to 0 comes back
 * through the same listener, so code that resets must expect that nested call. The pulse is
 * separate from the count and is started and stopped by the caller.
 */
#include "play/TimerDropdown.h"

#include "foundation/GameSingleton.h"
#include "foundation/Utilities.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"

namespace {

// The time of one swing in one direction; there and back takes 0.48 s.
constexpr float kPulseSeconds = 0.24f;

// With -1 loops the tween has no end of its own; KillTween stops it through the id.
void Pulse(platform::Transform* target, platform::Vector3 to, int id) {
  if (target == nullptr) return;
  platform::Tweens::ScaleTo(*target, to, kPulseSeconds)
      .SetLoops(-1, platform::LoopMode::Yoyo)
      .SetEase(platform::Ease::Linear)
      .SetId(id);
}

platform::Transform* TransformOf(const platform::SceneObject* object) {
  return object == nullptr ? nullptr : object->GetComponent<platform::Transform>();
}

}  // namespace

void TimerDropdown::OnEnabled() {
  platform::Component::OnEnabled();
  SetStateNormal();
}

void TimerDropdown::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  _timing = platform::Ref<platform::SequenceScheduler>(&GameSingleton::Instance().TimingOrGlobal());
  // Added once here and not at each enabling, so showing the view again does not make one choice
  // count twice.
  if (mP_Dropdown != nullptr) mP_Dropdown->onValueChanged.AddListener([this] { OnChoiceChanged(); });
}

void TimerDropdown::OnDisabled() {
  platform::Component::OnDisabled();
  // Stops only the routine; the flag and the chosen entry stay as they are until the next enabling
  // resets them.
  if (_timeCounterHandle.IsSet() && _timing) _timing->Kill(_timeCounterHandle);
}

void TimerDropdown::SetStateNormal() {
  // Cleared before SetValue, so a change action raised from there already sees no countdown.
  isCountDown = false;
  if (showTimerTextObj != nullptr) showTimerTextObj->SetActive(false);
  // From a running choice this raises the choice change, with choice 0.
  if (mP_Dropdown != nullptr) mP_Dropdown->SetValue(0);
}

void TimerDropdown::OnChoiceChanged() {
  if (mP_Dropdown != nullptr) ShowTimer(*mP_Dropdown);
  // Runs after ShowTimer, so the action reads the new countdown state.
  if (actionOnChangeValue) actionOnChangeValue();
}

void TimerDropdown::ShowTimer(const platform::Dropdown& dropdown) {
  const int choice = dropdown.Value();
  if (choice < 1) {
    isCountDown = false;
    if (showTimerTextObj != nullptr) showTimerTextObj->SetActive(false);
    if (_timing) _timing->Kill(_timeCounterHandle);
    return;
  }
  // Values below 1 have already returned, so the cast cannot wrap. With six entries, choices 1 to
  // 5 pass and 6 is refused.
  if (static_cast<std::size_t>(choice) >= listTimer.size()) {
    // Counting with no routine would swallow every later tap as one "during a countdown".
    platform::EngineLog::Error("TimerDropdown: no seconds for choice " + std::to_string(choice));
    SetStateNormal();
    return;
  }
  isCountDown = true;
  if (showTimerTextObj != nullptr) showTimerTextObj->SetActive(true);
  CountDownTimer(text, listTimer[static_cast<std::size_t>(choice)]);
}

void TimerDropdown::CountDownTimer(platform::Text* timerText, int seconds) {
  const platform::Ref<platform::Text> label(timerText);
  // Shows the full time at once, since the routine first writes the text a second later.
  Utilities::DisplayTime(label, static_cast<float>(seconds));
  platform::SequenceScheduler* timing = _timing.Get();
  if (timing == nullptr) return;
  if (_timeCounterHandle.IsSet()) timing->Kill(_timeCounterHandle);
  _timeCounterHandle = timing->Run(ShowCountDownTimer(label, seconds));
}

// For 5 seconds the text goes 4, 3, 2, 1, 0 and the action follows the last step.
platform::Sequence TimerDropdown::ShowCountDownTimer(platform::Ref<platform::Text> timerText, int seconds) {
  auto remaining = static_cast<float>(seconds);
  while (remaining > 0) {
    co_yield 1.0;
    remaining -= 1;
    Utilities::DisplayTime(timerText, remaining);
  }
  if (actionOnTimeUp) {
    // The reset comes first because it raises the choice change, whose action may stop a playing
    // sound; in the other order it could cut off the sound just fired.
    SetStateNormal();
    actionOnTimeUp();
  }
}

void TimerDropdown::SetAnimWhenClickInCountDown() {
  // Makes the pulse start from scaleNomarl and not from a size in mid-swing.
  SetNomarlScale();
  Pulse(TransformOf(DropdownObject()), scaleTo, kTimerTweenId);
  Pulse(TransformOf(showTimerTextObj), scaleTo, kTimeTextTweenId);
}

const platform::SceneObject* TimerDropdown::DropdownObject() const {
  return mP_Dropdown == nullptr ? nullptr : &mP_Dropdown->Object();
}

void TimerDropdown::KillTween() {
  SetNomarlScale();
  // Kills by id, not by target, so unrelated tweens must not use ids 1 and 2.
  platform::Tweens::KillId(kTimerTweenId);
  platform::Tweens::KillId(kTimeTextTweenId);
}

void TimerDropdown::SetNomarlScale() {
  if (auto* dropdown = TransformOf(DropdownObject())) dropdown->localScale = scaleNomarl;
  if (auto* timeText = TransformOf(showTimerTextObj)) timeText->localScale = scaleNomarl;
}
