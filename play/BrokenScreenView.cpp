/*
 * Enabling starts a two-second wait on the shared scheduler that ends by returning the object to
 * the pool; disabling kills that wait.
 */
#include "play/BrokenScreenView.h"

#include "foundation/GameSingleton.h"
#include "platform/data/ObjectPool.h"

namespace {
constexpr double kShowSeconds = 2.0;
}

void BrokenScreenView::OnEnabled() {
  platform::Component::OnEnabled();
  _timing = platform::Ref<platform::SequenceScheduler>(&GameSingleton::Instance().TimingOrGlobal());
  _timeOffObj = _timing->Run(TimeOff());
}

void BrokenScreenView::OnDisabled() {
  platform::Component::OnDisabled();
  // Without the kill, a pending wait could later give back an object already disabled.
  if (_timeOffObj.IsSet() && _timing) _timing->Kill(_timeOffObj);
}

platform::Sequence BrokenScreenView::TimeOff() {
  co_yield kShowSeconds;
  platform::ObjectPool::GiveBack(Object());
}
