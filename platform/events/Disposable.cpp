/*
 * Runs an end action at most once across all copies of a handle, which share one state; groups end
 * their members through it.
 */
#include "platform/events/Disposable.h"

#include <utility>

namespace platform {

Disposable Disposable::Create(std::function<void()> onDispose) {
  Disposable d;
  d.state_ = std::make_shared<State>();
  d.state_->onDispose = std::move(onDispose);
  return d;
}

void Disposable::Dispose() {
  if (!state_ || state_->disposed) return;
  // Set before the action runs, so an action that disposes its own handle returns at once instead
  // of recursing.
  state_->disposed = true;
  auto action = std::move(state_->onDispose);
  state_->onDispose = nullptr;
  if (action) action();
}

bool Disposable::IsDisposed() const { return !state_ || state_->disposed; }

void DisposableGroup::Add(Disposable d) {
  if (disposed_) {
    d.Dispose();
    return;
  }
  members_.push_back(std::move(d));
}

void DisposableGroup::Clear() {
  std::vector<Disposable> members;
  members.swap(members_);  // a member's end may add to the group
  for (auto& d : members) d.Dispose();
}

void DisposableGroup::Dispose() {
  disposed_ = true;
  Clear();
}

}  // namespace platform
