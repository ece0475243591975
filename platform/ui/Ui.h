// Full-screen views and popups: show, hide and instant hide with their four events, animation
// durations, the deferral rule, the popups' canvas sorting step, and the UI phase that drives them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Button;
class UiSystem;

enum class VisibilityState { Hidden, Showing, Visible, Hiding };
// "Hidden", "Showing", "Visible", "Hiding".
std::string_view Name(VisibilityState state);

// The four container events, as the observer hook reports them.
enum class UiEventKind { Show, Visible, Hide, Hidden };
// "show", "visible", "hide", "hidden".
std::string_view Name(UiEventKind kind);

// A canvas: its sorting order applies only while override sorting is on.
class Canvas : public Component {
 public:
  bool overrideSorting = false;
  int sortingOrder = 0;
};

// A full-screen view. Rules (frame F is the frame of the call):
// - Show from hidden or hiding activates the object, then show-begins runs inside the call; a show
//   while showing or visible does nothing. Show-finished runs in the UI phase of the first later
//   frame at which showSeconds have passed.
// - Hide from showing or visible runs hide-begins inside the call; hide-finished follows as for
//   show, and then the object is deactivated, so its components' disable step runs at every hide.
//   A hide of a hidden or hiding container, or of one whose object is inactive, does nothing; but
//   while a deferred show waits, a hide asked in the frame of the last change is deferred behind it
//   (the show runs, then the hide), so the container ends hidden. Asked in a later frame, before the
//   show begins, the hide still finds a hidden container and does nothing.
// - InstantHide runs hide-begins (unless already hiding) and hide-finished inside the call, then
//   deactivates the object. It is never deferred; on a hidden or inactive container it does nothing.
// - Deferral: a show or hide asked in the frame of the container's last visibility change (a show
//   or hide beginning, an instant or silent hide) is carried out two frames later, in the UI phase,
//   in the order asked; one that comes due in a frame that changed the visibility already (the
//   deferred show before it, say) is deferred again. Reaching visible or hidden at the end of an
//   animation is not a change.
// - An animation that another request interrupts ends first: show-finished runs before hide-begins,
//   and hide-finished before show-begins (the object then stays active), so every begin event is
//   paired with its finished event.
// - Start state: with startHidden the container is hidden from creation, and its object is
//   deactivated without events once its first-frame step has run; otherwise it is visible.
// Overrides of the life-cycle hooks call the base first.
class ViewContainer : public Component {
 public:
  ~ViewContainer() override;

  void Show();
  void Hide();
  void InstantHide();

  VisibilityState State() const { return state_; }
  bool IsHidden() const { return state_ == VisibilityState::Hidden; }
  bool IsShowing() const { return state_ == VisibilityState::Showing; }
  bool IsVisible() const { return state_ == VisibilityState::Visible; }
  bool IsHiding() const { return state_ == VisibilityState::Hiding; }
  // A show asked for and deferred (the deferral rule) that has not begun yet; the state still reads
  // as it was until then.
  bool IsShowPending() const;
  // Likewise a hide asked for and deferred that has not begun yet.
  bool IsHidePending() const;
  // The visibility changed in this frame, so a show or hide asked now is deferred.
  bool ChangedThisFrame() const;

  UiEvent onShowBegin, onShowEnd, onHideBegin, onHideEnd;

  // Editor data.
  double showSeconds = 0;
  double hideSeconds = 0;
  bool startHidden = true;

 protected:
  void OnCreated() override;

  // A show or hide request that was accepted or deferred (not one that did nothing).
  virtual void OnShowRequested() {}
  virtual void OnHideRequested() {}
  // After hide-finished, when the container is still hidden: a view deactivates its object.
  virtual void OnHiddenStep();
  // Hidden at once, without events; the object stays active. Counts as a visibility change.
  void HideSilently();
  // The UI system that lists this container, from its creation step on; else null.
  UiSystem* Registry() const { return registry_; }

 private:
  friend class UiSystem;
  enum class Request { Show, Hide };

  void ShowRequest(bool fresh);
  void HideRequest();
  void BeginShow();
  void BeginHide();
  void FinishShow();
  void FinishHide(bool showFollows);
  void StartAnimation(double seconds);
  bool AnimationDue() const;

  VisibilityState state_ = VisibilityState::Visible;
  std::optional<std::int64_t> lastChangeFrame_;
  std::int64_t animationFrame_ = 0;
  double animationStart_ = 0;
  double animationSeconds_ = 0;
  bool startDeactivationPending_ = false;
  UiSystem* registry_ = nullptr;  // the UI system that lists this container, once created
};

// A popup: a container with its back-key setting, its ordered buttons and a canvas sorting step.
// A show request schedules the sorting step three frames later; it turns override sorting on for
// the canvas and sets its order to _customSortingOrder, if the popup still exists. A hide request
// cancels a step that has not run. A popup made by the popup database destroys itself once hidden;
// any other popup deactivates like a view.
class PopupContainer : public ViewContainer {
 public:
  ~PopupContainer() override;

  // Editor data.
  bool hideOnBack = true;
  std::vector<Button*> buttons;
  int _customSortingOrder = 3276;
  Canvas* canvas = nullptr;  // defaults to the canvas on the popup's object

  void SetSortingOrder(int order) { _customSortingOrder = order; }
  bool DestroysWhenHidden() const { return destroyWhenHidden_; }
  std::optional<std::int64_t> SortingStepFrame() const { return sortingFrame_; }

 protected:
  void OnCreated() override;
  void OnShowRequested() override;
  void OnHideRequested() override;
  void OnHiddenStep() override;

 private:
  friend class PopupDatabase;
  friend class UiSystem;
  void RunSortingStep();

  std::optional<std::int64_t> sortingFrame_;
  bool destroyWhenHidden_ = false;
};

// The runtime's UI phase: deferred requests due, then finished animations, then sorting steps; and,
// after the first-frame pass, the silent deactivation of containers that start hidden. It also
// holds the one observer that sees every container's four events (before the event's listeners).
class UiSystem {
 public:
  using Observer = std::function<void(UiEventKind, const ViewContainer&)>;

  UiSystem();
  static UiSystem& Get();

  void SetObserver(Observer observer) { observer_ = std::move(observer); }
  // Live containers in creation order: every container from its creation step until it is destroyed
  // (which waits for the end of the frame). The list changes as containers are made and destroyed.
  const std::vector<ViewContainer*>& Containers() const { return containers_; }

 private:
  friend class ViewContainer;
  friend class PopupContainer;
  struct Deferred {
    Ref<ViewContainer> container;
    ViewContainer::Request request;
    std::int64_t dueFrame;
  };

  // Kept at creation and destruction, so a frame's passes walk them without building a list.
  void Register(ViewContainer& container);
  void Register(PopupContainer& popup);
  void Unregister(ViewContainer& container);
  void Unregister(PopupContainer& popup);
  void Defer(ViewContainer& container, ViewContainer::Request request, std::int64_t dueFrame);
  bool HasDeferred(const ViewContainer& container, ViewContainer::Request request) const;
  void Notify(UiEventKind kind, const ViewContainer& container) const;
  void AfterFirstFrames();
  void RunUiPhase();

  std::vector<ViewContainer*> containers_;  // creation order
  std::vector<PopupContainer*> popups_;     // the popups among them, creation order
  std::vector<Deferred> deferred_;
  std::vector<Deferred> due_;  // the UI phase's deferred requests due, drained in the phase
  Observer observer_;
};

}  // namespace platform
