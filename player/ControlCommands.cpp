#include "player/ControlCommands.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "player/CommandWords.h"

namespace player {
namespace {

using platform::SceneObject;

// Whether `object` is named by `path`: its name is the last segment and its parents, nearest first,
// carry the segments before it.
bool IsAt(const SceneObject& object, std::string_view path) {
  const SceneObject* current = &object;
  for (;;) {
    const auto slash = path.rfind('/');
    const std::string_view segment = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (current == nullptr || current->Name() != segment) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    current = current->Parent();
  }
}

bool IsLiveAndActive(const SceneObject& object) {
  return !object.IsPendingDestroy() && object.ActiveInHierarchy();
}

bool IsInside(const SceneObject& object, const SceneObject& ancestor) {
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent())
    if (o == &ancestor) return true;
  return false;
}

// The shown popup drawn on top: the highest sorting order, and of equal ones the latest made.
const platform::PopupContainer* TopShownPopup() {
  const platform::PopupContainer* top = nullptr;
  int topOrder = 0;
  for (const platform::ViewContainer* c : platform::UiSystem::Get().Containers()) {
    const auto* popup = dynamic_cast<const platform::PopupContainer*>(c);
    if (popup == nullptr || !(popup->IsShowing() || popup->IsVisible()) || !IsLiveAndActive(popup->Object()))
      continue;
    const platform::Canvas* canvas =
        popup->canvas != nullptr ? popup->canvas : popup->Object().GetComponent<platform::Canvas>();
    const int order = canvas != nullptr && canvas->overrideSorting ? canvas->sortingOrder : 0;
    if (top == nullptr || order >= topOrder) {
      top = popup;
      topOrder = order;
    }
  }
  return top;
}

// The control of kind T named `path` that a user could reach now; none with `error` set otherwise.
template <class T>
T* FindControl(std::string_view command, std::string_view path, const char* kind, std::string& error) {
  const std::string name(path);
  bool named = false, ofKind = false;
  T* found = nullptr;
  for (const auto& object : platform::Runtime::Current().GetScene().Objects()) {
    if (!object || object->IsPendingDestroy() || !IsAt(*object, path)) continue;
    named = true;
    T* control = object->GetComponent<T>();
    if (control == nullptr) continue;
    ofKind = true;
    if (IsLiveAndActive(*object)) {
      found = control;
      break;
    }
  }
  const std::string prefix = std::string(command) + " " + name + ": ";
  if (!named) {
    error = prefix + "nothing is named so";
  } else if (!ofKind) {
    error = prefix + "it is no " + kind;
  } else if (found == nullptr) {
    error = prefix + "it is not active";
  } else if (const platform::PopupContainer* popup = TopShownPopup();
             popup != nullptr && !IsInside(found->Object(), popup->Object())) {
    error = prefix + "it is under the popup " + popup->Object().Name();
    found = nullptr;
  }
  return found;
}

// The command's name and its last word, with the blanks around each trimmed; `last` is empty when
// the text after the command is a single word.
struct NameAndLast {
  std::string_view name;
  std::string_view last;
};
NameAndLast SplitLastWord(std::string_view rest) {
  const auto blank = rest.find_last_of(kBlanks);
  if (blank == std::string_view::npos) return {rest, {}};
  return {TrimBlanks(rest.substr(0, blank)), rest.substr(blank + 1)};
}

}  // namespace

bool RunControlCommand(std::string_view line, std::string& error) {
  const auto [command, rest] = SplitWord(line);
  if (command.empty()) return false;
  if (command == "tap" || command == "press" || command == "release") {
    if (rest.empty()) {
      error = std::string(command) + " needs the name of a control: " + std::string(command) + " NAME";
      return true;
    }
    platform::Selectable* control = FindControl<platform::Selectable>(command, rest, "control", error);
    if (control == nullptr) return true;
    if (command == "press") {
      control->PointerDown();
    } else if (command == "release") {
      control->PointerUp();
    } else {
      // Each step only while the control can still be reached: a release that leaves the screen ends
      // the press there, as a finger lifted over a closing view would.
      control->PointerDown();
      control->PointerUp();
      control->Click();
    }
    return true;
  }
  if (command == "toggle") {
    const auto [name, state] = SplitLastWord(rest);
    if (name.empty() || (state != "on" && state != "off")) {
      error = "toggle needs a name and on or off: toggle NAME on|off";
      return true;
    }
    if (auto* toggle = FindControl<platform::Toggle>(command, name, "toggle", error))
      toggle->UserSwitch(state == "on");
    return true;
  }
  if (command == "choose") {
    const auto [name, text] = SplitLastWord(rest);
    int index = -1;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (name.empty() || text.empty() || ec != std::errc() || ptr != text.data() + text.size() || index < 0) {
      error = "choose needs a name and an option number from 0: choose NAME INDEX";
      return true;
    }
    auto* dropdown = FindControl<platform::Dropdown>(command, name, "dropdown", error);
    if (dropdown != nullptr && !dropdown->Choose(index))
      error = "choose " + std::string(name) + ": it has no option " + std::string(text);
    return true;
  }
  return false;
}

}  // namespace player
