/*
 * Turns pointer input and assignments from code into stored control state, refreshed display and
 * events. Pointer input and user choices pass the Accepts check first, while plain setters such as
 * SetValue and SetText skip it. Setters store the new state before raising their event, so
 * listeners read the current value. Linked texts and the placeholder are optional and checked for
 * null before use.
 */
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

// Each step checks Accepts again, so a down listener that deactivates the object stops the tap
// there and the answer is false.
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
  // Leaving also sweeps out members that no longer exist. Joining the same group again moves the
  // toggle to the end instead of listing it twice.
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
      // A separate list, because off handlers may change the group's members. An earlier handler
      // may also have switched a later toggle off, so isOn_ is tested again in the loop.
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
    // With only A on, switching A off is refused; with A and B both on, say from their initial
    // states, it goes through.
    const auto active = group->ActiveToggles();
    if (active.size() == 1 && active.front() == this) return false;
  }
  isOn_ = false;
  onTurnedOff.Invoke();
  return true;
}

// --- Dropdown ---------------------------------------------------------------------------------

void Dropdown::OnCreated() {
  Selectable::OnCreated();
  RefreshShownValue();
}

int Dropdown::Clamped(int value) const {
  // Without options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow. With three options, -1 gives 0 and 7 gives 2.
  if (options.empty()) return 0;
  return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

// Stored unclamped and without touching the caption, which is written on creation or at a later
// refresh.
void Dropdown::SetInitialValue(int value) { value_ = value; }

void Dropdown::SetValue(int value) {
  if (options.empty()) return;
  const int clamped = Clamped(value);
  // Compared after clamping: with three options and value 2, setting 9 also gives 2 and raises
  // nothing.
  if (clamped == value_) return;
  value_ = clamped;
  RefreshShownValue();
  onValueChanged.Invoke();
}

void Dropdown::SetValueWithoutNotify(int value) {
  value_ = Clamped(value);
  RefreshShownValue();
}

bool Dropdown::Choose(int index) {
  if (!Accepts() || index < 0 || index >= static_cast<int>(options.size())) return false;
  SetValue(index);
  return true;
}

void Dropdown::RefreshShownValue() {
  if (captionText == nullptr) return;
  captionText->SetText(value_ >= 0 && value_ < static_cast<int>(options.size())
                           ? options[static_cast<std::size_t>(value_)].text
                           : std::string());
}

// --- Slider -----------------------------------------------------------------------------------

void Slider::SetValue(float value) {
  // std::clamp needs its bounds in order, so a slider with minValue 1 and maxValue 0 still takes
  // values from 0 to 1.
  const float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged.Invoke();
}

// --- InputField -------------------------------------------------------------------------------

namespace {

// UTF-8 continuation bytes have the top bits 10; any other byte starts a character.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u; }

// The first `limit` characters of a UTF-8 text (all of it when limit <= 0).
std::string_view FirstCharacters(std::string_view text, int limit) {
  if (limit <= 0) return text;
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!StartsCharacter(text[i])) continue;
    // Cuts before the first character past the limit, so no multi-byte character is split: "aéb"
    // with limit 2 keeps three bytes.
    if (seen == limit) return text.substr(0, i);
    ++seen;
  }
  return text;
}

std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

}  // namespace

void InputField::OnCreated() {
  Selectable::OnCreated();
  Refresh();
}

void InputField::SetText(std::string text) {
  std::string kept(FirstCharacters(text, characterLimit));
  // Typing into a full field ends here, as the cut text equals the old one.
  if (kept == text_) return;
  text_ = std::move(kept);
  Refresh();
  onValueChanged.Invoke();
}

bool InputField::Type(std::string_view typed) {
  if (!Accepts()) return false;
  SetText(text_ + std::string(typed));
  return true;
}

std::string InputField::ShownText() const {
  if (contentType == InputContentType::Password) return std::string(CharacterCount(text_), '*');
  return text_;
}

void InputField::SetContentType(InputContentType type) {
  contentType = type;
  Refresh();
}

void InputField::Refresh() {
  if (textComponent != nullptr) textComponent->SetText(ShownText());
  if (placeholder != nullptr && placeholder->IsAlive()) placeholder->Object().SetActive(text_.empty());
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
  // 0.456 shows as 46%, and 1.3 as 100%, though value_ keeps the 1.3.
  const double percent = std::round(static_cast<double>(std::clamp(value_, 0.0f, 1.0f)) * 100.0);
  text->SetText(prefix_ + std::to_string(static_cast<int>(percent)) + "%");
}

// --- ProgressBar ------------------------------------------------------------------------------

void ProgressBar::PlayTo(float value) {
  targets_.push_back(value);
  if (textTarget != nullptr) textTarget->SetProgress(value);
}

}  // namespace platform
