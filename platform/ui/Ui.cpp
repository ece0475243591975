/*
 * Moves views through Hidden, Showing, Visible and Hiding, telling an observer and then the
 * listeners at each event. A request starts its transition at once, or is queued in UiSystem when
 * the container already changed in this frame. The per-frame UI phase carries out due requests,
 * then finishes transitions whose time is up, then applies popup sorting. Listeners run in the
 * middle of these steps and may show or hide the same container, so the state is checked again
 * after them.
 */
#include "platform/ui/Ui.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace platform {
namespace {

Runtime& Rt() { return Runtime::Current(); }

constexpr std::int64_t kDeferFrames = 2;
// Longer than the deferral: a show asked for and deferred in frame 10 begins in frame 12, and its
// sorting step comes in frame 13.
constexpr std::int64_t kSortingStepFrames = 3;

}  // namespace

std::string_view Name(VisibilityState state) {
  switch (state) {
    case VisibilityState::Hidden:
      return "Hidden";
    case VisibilityState::Showing:
      return "Showing";
    case VisibilityState::Visible:
      return "Visible";
    case VisibilityState::Hiding:
      return "Hiding";
  }
  return "Hidden";
}

std::string_view Name(UiEventKind kind) {
  switch (kind) {
    case UiEventKind::Show:
      return "show";
    case UiEventKind::Visible:
      return "visible";
    case UiEventKind::Hide:
      return "hide";
    case UiEventKind::Hidden:
      return "hidden";
  }
  return "show";
}

// --- ViewContainer ----------------------------------------------------------------------------

void ViewContainer::OnCreated() {
  Component::OnCreated();
  state_ = startHidden ? VisibilityState::Hidden : VisibilityState::Visible;
  // The object stays active until its components have started; AfterFirstFrames deactivates it
  // then.
  startDeactivationPending_ = startHidden;
  // Kept so that the destructor can unregister without a lookup through the current runtime.
  registry_ = &UiSystem::Get();
  registry_->Register(*this);
}

ViewContainer::~ViewContainer() {
  if (registry_ != nullptr) registry_->Unregister(*this);
}

bool ViewContainer::ChangedThisFrame() const {
  return lastChangeFrame_.has_value() && *lastChangeFrame_ == Rt().Frame();
}

void ViewContainer::Show() { ShowRequest(true); }

void ViewContainer::ShowRequest(bool fresh) {
  if (!IsAlive() || IsShowing() || IsVisible()) return;
  // A deferred show was counted as requested when it was first asked for.
  if (fresh) OnShowRequested();
  if (ChangedThisFrame()) {
    UiSystem::Get().Defer(*this, Request::Show, Rt().Frame() + kDeferFrames);
    return;
  }
  BeginShow();
}

void ViewContainer::Hide() { HideRequest(); }

void ViewContainer::HideRequest() {
  if (!IsAlive() || !Object().ActiveInHierarchy()) return;
  // Hidden or hiding, there is nothing to hide unless a deferred show is still to come.
  const bool nothingShown = IsHidden() || IsHiding();
  if (nothingShown && !IsShowPending()) return;
  // Show and then Hide, asked in frame 10 of a popup fetched in that frame, both fall due in frame
  // 12. The show begins there, which counts as a change, so the hide is deferred again, to frame
  // 14.
  if (ChangedThisFrame()) {
    // Queued behind the show, so the container ends hidden with both pairs of events run.
    OnHideRequested();
    UiSystem::Get().Defer(*this, Request::Hide, Rt().Frame() + kDeferFrames);
    return;
  }
  if (nothingShown) return;
  OnHideRequested();
  BeginHide();
}

// Skips the animation but not the events: a running show is finished first, so its visible event
// precedes the hide pair.
void ViewContainer::InstantHide() {
  if (!IsAlive() || IsHidden() || !Object().ActiveInHierarchy()) return;
  OnHideRequested();
  if (IsShowing()) FinishShow();
  if (!IsHiding()) {
    if (!IsVisible()) return;  // a show-finished listener already hid it
    state_ = VisibilityState::Hiding;
    lastChangeFrame_ = Rt().Frame();
    UiSystem::Get().Notify(UiEventKind::Hide, *this);
    onHideBegin.Invoke();
    if (!IsHiding()) return;  // a listener finished the hide itself
  }
  lastChangeFrame_ = Rt().Frame();
  FinishHide(false);
}

// Runs no listeners and leaves the object active. Stamping the frame defers a Show made in the
// same frame, and clearing the pending flag keeps AfterFirstFrames from deactivating the object.
void ViewContainer::HideSilently() {
  state_ = VisibilityState::Hidden;
  lastChangeFrame_ = Rt().Frame();
  startDeactivationPending_ = false;
}

void ViewContainer::StartAnimation(double seconds) {
  animationFrame_ = Rt().Frame();
  animationStart_ = Rt().Now();
  animationSeconds_ = seconds;
}

// The frame test makes even a zero-second animation last until a later frame. The tolerance of
// 1e-9 accepts a sum of frame times that rounding leaves just short.
bool ViewContainer::AnimationDue() const {
  return Rt().Frame() > animationFrame_ && Rt().Now() + 1e-9 >= animationStart_ + animationSeconds_;
}

void ViewContainer::BeginShow() {
  if (IsHiding()) {
    // Passing true runs the end events but skips OnHiddenStep, which could destroy a popup that is
    // about to show.
    FinishHide(true);
    if (!IsHidden()) return;  // a hide-finished listener showed it already
  }
  Object().SetActive(true);
  if (!IsAlive() || !IsHidden()) return;  // an enable step changed it
  state_ = VisibilityState::Showing;
  lastChangeFrame_ = Rt().Frame();
  StartAnimation(showSeconds);
  UiSystem::Get().Notify(UiEventKind::Show, *this);
  onShowBegin.Invoke();
}

void ViewContainer::BeginHide() {
  if (IsShowing()) {
    FinishShow();
    if (!IsVisible()) return;  // a show-finished listener hid it already
  }
  state_ = VisibilityState::Hiding;
  lastChangeFrame_ = Rt().Frame();
  StartAnimation(hideSeconds);
  UiSystem::Get().Notify(UiEventKind::Hide, *this);
  onHideBegin.Invoke();
}

// Does not stamp lastChangeFrame_, so a Hide called from onShowEnd after a timed show starts at
// once instead of being deferred.
void ViewContainer::FinishShow() {
  state_ = VisibilityState::Visible;
  UiSystem::Get().Notify(UiEventKind::Visible, *this);
  onShowEnd.Invoke();
}

void ViewContainer::FinishHide(bool showFollows) {
  state_ = VisibilityState::Hidden;
  UiSystem::Get().Notify(UiEventKind::Hidden, *this);
  onHideEnd.Invoke();
  // An onHideEnd listener may have shown the container again; deactivating or destroying it then
  // would undo that show.
  if (!showFollows && IsHidden() && IsAlive()) OnHiddenStep();
}

void ViewContainer::OnHiddenStep() { Object().SetActive(false); }

// --- PopupContainer ---------------------------------------------------------------------------

void PopupContainer::OnCreated() {
  ViewContainer::OnCreated();
  Registry()->Register(*this);
  if (canvas == nullptr) canvas = Object().GetComponent<Canvas>();
}

// Leaves the popup list here; the base destructor then takes it out of the container list.
PopupContainer::~PopupContainer() {
  if (Registry() != nullptr) Registry()->Unregister(*this);
}

void PopupContainer::OnShowRequested() { sortingFrame_ = Rt().Frame() + kSortingStepFrames; }

// Cancels the sorting step, so a popup hidden before it is due keeps its canvas order.
void PopupContainer::OnHideRequested() { sortingFrame_.reset(); }

void PopupContainer::OnHiddenStep() {
  if (destroyWhenHidden_) {
    Object().GetScene().Destroy(Object());
  } else {
    ViewContainer::OnHiddenStep();
  }
}

void PopupContainer::RunSortingStep() {
  sortingFrame_.reset();
  if (canvas == nullptr) return;
  canvas->overrideSorting = true;
  canvas->sortingOrder = _customSortingOrder;
}

// --- UiSystem ---------------------------------------------------------------------------------

UiSystem::UiSystem() {
  Runtime& rt = Rt();
  rt.AddPhaseWork(FrameSlot::StartHiddenViews, [this] { AfterFirstFrames(); });
  rt.AddPhaseWork(FrameSlot::UiTransitions, [this] { RunUiPhase(); });
}

UiSystem& UiSystem::Get() { return Rt().Facility<UiSystem>(); }

void UiSystem::Register(ViewContainer& container) { containers_.push_back(&container); }

void UiSystem::Register(PopupContainer& popup) { popups_.push_back(&popup); }

void UiSystem::Unregister(ViewContainer& container) { std::erase(containers_, &container); }

void UiSystem::Unregister(PopupContainer& popup) { std::erase(popups_, &popup); }

void UiSystem::Defer(ViewContainer& container, ViewContainer::Request request, std::int64_t dueFrame) {
  deferred_.push_back({Ref<ViewContainer>(&container), request, dueFrame});
}

bool UiSystem::HasDeferred(const ViewContainer& container, ViewContainer::Request request) const {
  return std::any_of(deferred_.begin(), deferred_.end(), [&](const Deferred& d) {
    return d.request == request && d.container.Get() == &container;
  });
}

bool ViewContainer::IsShowPending() const { return UiSystem::Get().HasDeferred(*this, Request::Show); }

bool ViewContainer::IsHidePending() const { return UiSystem::Get().HasDeferred(*this, Request::Hide); }

void UiSystem::Notify(UiEventKind kind, const ViewContainer& container) const {
  if (observer_) observer_(kind, container);
}

// The passes below walk the lists by index up to their length at the start: a container made by a
// listener during a pass (appended) waits for the next frame, and none is destroyed during a phase.
void UiSystem::AfterFirstFrames() {
  for (std::size_t i = 0, n = containers_.size(); i < n && i < containers_.size(); ++i) {
    ViewContainer* c = containers_[i];
    if (!c->startDeactivationPending_ || !c->IsStarted()) continue;
    c->startDeactivationPending_ = false;
    // A container shown in the meantime is no longer Hidden and stays active.
    if (c->IsHidden() && c->IsAlive()) c->Object().SetActive(false);
  }
}

void UiSystem::RunUiPhase() {
  const std::int64_t frame = Rt().Frame();

  // Requests made while these run are due two frames on, so one pass over the due ones suffices.
  due_.clear();
  // Due entries leave deferred_ before they run and keep their request order. Requests deferred by
  // them go to deferred_, so the walk over due_ is not disturbed, and IsShowPending no longer
  // counts a show being carried out.
  std::erase_if(deferred_, [&](Deferred& d) {
    if (d.dueFrame > frame) return false;
    due_.push_back(std::move(d));
    return true;
  });
  for (auto& d : due_) {
    ViewContainer* c = d.container.Get();
    if (c == nullptr) continue;
    if (d.request == ViewContainer::Request::Show) {
      c->ShowRequest(false);
    } else {
      c->HideRequest();
    }
  }
  due_.clear();

  // A transition begun by the requests above has this frame as its animation start, so
  // AnimationDue holds it back until a later frame.
  for (std::size_t i = 0, n = containers_.size(); i < n && i < containers_.size(); ++i) {
    ViewContainer* c = containers_[i];
    if (!c->IsAlive()) continue;
    if (c->IsShowing() && c->AnimationDue()) {
      c->FinishShow();
    } else if (c->IsHiding() && c->AnimationDue()) {
      c->FinishHide(false);
    }
  }

  // Comes last, so a hide carried out above has already cancelled its popup's step for this frame.
  for (std::size_t i = 0, n = popups_.size(); i < n && i < popups_.size(); ++i) {
    PopupContainer* popup = popups_[i];
    if (!popup->sortingFrame_ || *popup->sortingFrame_ > frame) continue;
    popup->RunSortingStep();
  }
}

}  // namespace platform
