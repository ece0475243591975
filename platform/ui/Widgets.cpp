#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Text.h"

namespace platform {

// --- Selectable -------------------------------------------------------------------------------

bool Selectable::Accepts() const { return IsAlive() && Object().ActiveInHierarchy(); }

bool Selectable::PointerDown() {
  if (!Accepts()) return false;
  onPointerDown.Invoke();
  return true;
}

bool Selectable::PointerUp() {
  if (!Accepts()) return false;
  onPointerUp.Invoke();
  return true;
}

bool Selectable::Click() {
  if (!Accepts()) return false;
  OnClickAction();
  onPointerClick.Invoke();
  return true;
}

bool Selectable::Tap() { return PointerDown() && PointerUp() && Click(); }

// --- ToggleGroup ------------------------------------------------------------------------------

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const auto& member : members_)
    if (member && member->IsOn()) on.push_back(member.Get());
  return on;
}

// --- Toggle -----------------------------------------------------------------------------------

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get())
    std::erase_if(old->members_, [this](const Ref<Toggle>& t) { return t.Get() == this || !t; });
  group_ = Ref<ToggleGroup>(group);
  if (group != nullptr) group->members_.emplace_back(this);
}

bool Toggle::SetIsOn(bool on) {
  ToggleGroup* group = group_.Get();
  if (on) {
    isOn_ = true;
    if (group != nullptr) {
      const auto others = group->ActiveToggles();
      for (Toggle* other : others)
        if (other != this && other->isOn_) {
          other->isOn_ = false;
          other->onTurnedOff.Invoke();
        }
    }
    onTurnedOn.Invoke();
    return true;
  }
  if (group != nullptr && !group->allowSwitchOff && isOn_) {
    const auto active = group->ActiveToggles();
    if (active.size() == 1 && active.front() == this) return false;
  }
  isOn_ = false;
  onTurnedOff.Invoke();
  return true;
}

// --- TextProgressTarget -----------------------------------------------------------------------

void TextProgressTarget::SetPrefix(std::string prefix) {
  prefix_ = std::move(prefix);
  Write();
}

void TextProgressTarget::SetProgress(float value) {
  value_ = value;
  Write();
}

void TextProgressTarget::Write() {
  if (!IsAlive()) return;
  Text* text = Object().GetComponent<Text>();
  if (text == nullptr) return;
  const double percent = std::round(static_cast<double>(std::clamp(value_, 0.0f, 1.0f)) * 100.0);
  text->SetText(prefix_ + std::to_string(static_cast<int>(percent)) + "%");
}

// --- ProgressBar ------------------------------------------------------------------------------

void ProgressBar::PlayTo(float value) {
  targets_.push_back(value);
  if (textTarget != nullptr) textTarget->SetProgress(value);
}

}  // namespace platform
