/*
 * Carries out the script commands that press the back key, wait for a view and print the scene,
 * and forwards UI events to the trace. RunUiCommand picks the command by its first word; its
 * answer says only whether the line was one of these commands, and a failure travels in `error`.
 * The wait drives the simulation through the caller's `stepFrame`, looking at the scene again
 * after each frame. The dump walks the active objects from the roots down and sends its lines
 * through the trace.
 */
#include "player/UiCommands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/device/Camera.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Skeleton.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "player/CommandWords.h"
#include "player/TileDump.h"
#include "shell/StartScreens.h"

namespace player {
namespace {

using Scipts::CustomViews::FirstLoadingViews::kStartScreens;
using Scipts::CustomViews::FirstLoadingViews::StartScreen;

// Several containers may share a name, so the search goes on past one that is hidden or lies under
// an inactive parent.
const platform::ViewContainer* VisibleContainerNamed(std::string_view name) {
  for (const platform::ViewContainer* c : platform::UiSystem::Get().Containers())
    if (c->Object().Name() == name && c->IsVisible() && c->Object().ActiveInHierarchy()) return c;
  return nullptr;
}

std::string SpritePath(const std::shared_ptr<platform::Sprite>& sprite) {
  return sprite ? sprite->Path() : "none";
}

// A camera's picture names its device and whether it plays.
std::string TextureState(const std::shared_ptr<platform::Asset>& texture) {
  if (!texture) return "none";
  if (const auto* camera = dynamic_cast<const platform::CameraTexture*>(texture.get()))
    return "camera:" + camera->DeviceName() + (camera->IsPlaying() ? ":playing" : ":stopped");
  return "set";
}

// Stopping at an inactive or dying object leaves out its whole subtree, even children that are
// themselves active. Parents are written before their children, and each level indents by two
// spaces, so a grandchild of a root starts after four. An object with several of the components
// below gets a part for each, in this fixed order.
void DumpObject(const platform::SceneObject& object, int depth, Trace& trace) {
  if (!object.ActiveSelf() || object.IsPendingDestroy()) return;
  std::string line(static_cast<std::size_t>(depth) * 2, ' ');
  line += object.Name().empty() ? "(unnamed)" : object.Name();
  if (const auto* container = object.GetComponent<platform::ViewContainer>())
    line += " [" + std::string(platform::Name(container->State())) + "]";
  if (const auto* text = object.GetComponent<platform::Text>()) line += " text=" + Quoted(text->GetText());
  if (const auto* toggle = object.GetComponent<platform::Toggle>())
    line += toggle->IsOn() ? " toggle=on" : " toggle=off";
  if (const auto* dropdown = object.GetComponent<platform::Dropdown>())
    line += " dropdown=" + std::to_string(dropdown->Value());
  if (const auto* image = object.GetComponent<platform::Image>())
    line += " sprite=" + SpritePath(image->sprite);
  if (const auto* renderer = object.GetComponent<platform::SpriteRenderer>())
    line += " sprite=" + SpritePath(renderer->sprite);
  if (const auto* field = object.GetComponent<platform::InputField>())
    line += " input=" + Quoted(field->ShownText());
  if (const auto* raw = object.GetComponent<platform::RawImage>())
    line += " texture=" + TextureState(raw->texture);
  if (const auto* skeleton = object.GetComponent<platform::SkeletonAnimation>())
    line += " anim=" + (skeleton->AnimationName().empty() ? std::string("none") : skeleton->AnimationName());
  line += TileState(object);
  trace.Line("dump", line);
  for (const platform::SceneObject* child : object.Children()) DumpObject(*child, depth + 1, trace);
}

// Whether a view or popup of this name exists or can still come: a container now in the scene, a
// popup template, or one of the screens the start-up loads.
bool CanBeShown(std::string_view name) {
  for (const platform::ViewContainer* c : platform::UiSystem::Get().Containers())
    if (c->Object().Name() == name && !c->Object().IsPendingDestroy()) return true;
  if (platform::PopupDatabase::Contains(name)) return true;
  return std::any_of(kStartScreens.begin(), kStartScreens.end(),
                     [name](const StartScreen& screen) { return screen.viewName == name; });
}

// Returns true on every path, since the line was an `until` command whether or not it succeeded.
// Bad words, an unknown name and a timeout set `error`; a stop asked for by `stepFrame` leaves it
// untouched.
bool UntilVisible(const std::vector<std::string_view>& words, Trace& trace,
                  const std::function<bool()>& stepFrame, std::string& error) {
  const std::string usage = "until visible needs a name and optional seconds: until visible NAME [SECONDS]";
  if (words.size() < 3 || words.size() > 4 || words[1] != "visible") {
    error = usage;
    return true;
  }
  double limit = 60;
  if (words.size() == 4) {
    const auto seconds = WholeNumber<double>(words[3]);
    // An infinite or NaN limit would give a deadline that the clock never reaches, so the wait
    // might never end. Zero is allowed: it checks once and steps no frame.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0) {
      error = usage;
      return true;
    }
    limit = *seconds;
  }
  (void)trace;
  const std::string name(words[2]);
  if (!CanBeShown(name)) {
    error = "until visible " + name + ": no view or popup is named so";
    return true;
  }
  auto& runtime = platform::Runtime::Current();
  const double until = runtime.Now() + limit;
  // Visibility is tested before the deadline, so a view that appears in the last frame allowed
  // still counts as a success.
  while (VisibleContainerNamed(name) == nullptr) {
    // The small margin absorbs rounding in summed frame times: ten steps of 0.1 add up to
    // 0.9999999999999999, which would otherwise miss a limit of 1 second and cost one more frame.
    if (runtime.Now() + 1e-9 >= until) {
      // Quotes the limit as it was typed, or the default, which has to match the initial value of
      // `limit`.
      error = "until visible " + name + ": not visible after " +
              std::string(words.size() == 4 ? words[3] : "60") + " s";
      return true;
    }
    if (!stepFrame()) return true;
  }
  return true;
}

}  // namespace

// A known command with wrong words still answers true, with `error` set, so the caller does not
// take it for an unknown one. `error` is not cleared on success; the caller should pass it in
// empty.
bool RunUiCommand(std::string_view line, Trace& trace, const std::function<bool()>& stepFrame,
                  std::string& error) {
  const auto words = Words(line);
  if (words.empty()) return false;
  if (words[0] == "back") {
    if (words.size() != 1)
      error = "back takes nothing: " + std::string(line);
    else
      platform::BackKey::Press();
    return true;
  }
  if (words[0] == "until") return UntilVisible(words, trace, stepFrame, error);
  if (words[0] == "dump") {
    if (words.size() != 1) {
      error = "dump takes nothing: " + std::string(line);
      return true;
    }
    // Only objects without a parent start a walk; the others are reached through their parents, so
    // none is written twice.
    for (const auto& object : platform::Runtime::Current().GetScene().Objects())
      if (object && object->Parent() == nullptr) DumpObject(*object, 0, trace);
    trace.Line("dump", "language=" + platform::Localization::Get().CurrentLanguage());
    return true;
  }
  return false;
}

// The observer keeps a reference to `trace`, which therefore has to outlive the observer's use.
void TraceUiEvents(Trace& trace) {
  platform::UiSystem::Get().SetObserver(
      [&trace](platform::UiEventKind kind, const platform::ViewContainer& container) {
        trace.Line("ui", std::string(platform::Name(kind)) + " " + container.Object().Name());
      });
}

}  // namespace player
