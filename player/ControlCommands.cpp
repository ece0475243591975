#include "player/ControlCommands.h"

#include <optional>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/ui/RecyclingList.h"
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

// The first live, active recycling list named `path`.
platform::RecyclingList* FindList(std::string_view path) {
  for (const auto& object : platform::Runtime::Current().GetScene().Objects()) {
    if (!object || !IsLiveAndActive(*object) || !IsAt(*object, path)) continue;
    if (auto* list = object->GetComponent<platform::RecyclingList>()) return list;
  }
  return nullptr;
}

// A path with a segment "LIST[N]" names, below it, the tile of entry N of that list (the rest of the
// path goes on inside the tile). The answer: no such segment (nullopt), or the object (none with
// `problem` set when the list or the entry's row is not on screen, or nothing inside the tile is
// named so).
std::optional<platform::SceneObject*> ResolveEntryPath(std::string_view path, std::string& problem) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    const std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    const std::size_t open = segment.find('[');
    if (open != std::string_view::npos && segment.ends_with(']') && open > 0) {
      const auto parsedEntry = WholeNumber<int>(segment.substr(open + 1, segment.size() - open - 2));
      const int entry = parsedEntry.value_or(-1);
      if (entry < 0) {
        problem = "an entry is a number from 0: LIST[N]";
        return nullptr;
      }
      const std::string_view listPath = path.substr(0, start + open);
      platform::RecyclingList* list = FindList(listPath);
      if (list == nullptr) {
        problem = "no active list is named " + std::string(listPath);
        return nullptr;
      }
      const int entries = list->Delegate() != nullptr ? list->Delegate()->GetNumberOfEntries(*list) : 0;
      if (entry >= entries) {
        problem = "entry " + std::to_string(entry) + " is past the end of the list, which has " +
                  std::to_string(entries) + (entries == 1 ? " entry" : " entries");
        return nullptr;
      }
      platform::SceneObject* tile = list->EntryObjectOnScreen(entry);
      if (tile == nullptr) {
        problem = "entry " + std::to_string(entry) + " is not on screen (scroll its row into view)";
        return nullptr;
      }
      if (slash == std::string_view::npos) return tile;
      platform::SceneObject* inside = tile->FindChild(path.substr(slash + 1));
      if (inside == nullptr) problem = "nothing is named so";
      return inside;
    }
    if (slash == std::string_view::npos) return std::nullopt;
    start = slash + 1;
  }
}

// The control of kind T named `path` that a user could reach now; none with `error` set otherwise.
template <class T>
T* FindControl(std::string_view command, std::string_view path, const char* kind, std::string& error) {
  const std::string name(path);
  const std::string prefix = std::string(command) + " " + name + ": ";
  bool named = false, ofKind = false;
  T* found = nullptr;
  std::string problem;
  const auto tile = ResolveEntryPath(path, problem);
  if (tile) {
    if (*tile == nullptr) {
      error = prefix + problem;
      return nullptr;
    }
    named = true;
    T* control = (*tile)->GetComponent<T>();
    ofKind = control != nullptr;
    if (control != nullptr && IsLiveAndActive(**tile)) found = control;
  }
  for (const auto& object : platform::Runtime::Current().GetScene().Objects()) {
    if (tile) break;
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
  const auto [command, quotedRest] = SplitWord(line);
  if (command.empty()) return false;
  bool ours = false;
  for (const char* known : {"tap", "press", "release", "toggle", "choose", "scroll"})
    ours = ours || command == known;
  if (!ours) return false;
  // Double quotes only group a name's blanks, and a name may hold blanks anyway: they are dropped.
  std::string unquoted;
  unquoted.reserve(quotedRest.size());
  for (const char c : quotedRest)
    if (c != '"') unquoted.push_back(c);
  if ((quotedRest.size() - unquoted.size()) % 2 != 0) {
    error = std::string(command) + ": a quote is not closed: " + std::string(line);
    return true;
  }
  const std::string_view rest = unquoted;
  if (command == "scroll") {
    const auto [name, text] = SplitLastWord(rest);
    const int row = WholeNumber<int>(text).value_or(-1);
    if (name.empty() || row < 0) {
      error = "scroll needs a list and a row number from 0: scroll LIST ROW";
      return true;
    }
    platform::RecyclingList* list = FindList(name);
    if (list == nullptr) {
      error = "scroll " + std::string(name) + ": no active list is named so";
    } else if (!list->ScrollRowIntoView(row)) {
      error = "scroll " + std::string(name) + ": it has no row " + std::string(text) + " (it has " +
              std::to_string(list->NumberOfCells()) + ")";
    }
    return true;
  }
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
    const int index = WholeNumber<int>(text).value_or(-1);
    if (name.empty() || index < 0) {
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
