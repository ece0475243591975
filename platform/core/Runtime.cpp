/*
 * Drives the frame loop and owns the scene and the facilities. StepFrame advances the frame
 * number, from which Now derives simulated time, then walks kFrameOrder and runs the work
 * AddPhaseWork stored per slot. Work added during a step waits until the running phase ends, and a
 * new frame rate waits for the next step. One runtime at a time is live, reached through Current.
 */
#include "platform/core/Runtime.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Scene.h"

namespace platform {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options)
    : options_(options), frameRate_(options.targetFrameRate), pendingFrameRate_(options.targetFrameRate) {
  if (g_current != nullptr) throw std::logic_error("a Runtime is already live");
  if (frameRate_ <= 0) throw std::invalid_argument("the target frame rate must be positive");
  g_current = this;
  scene_ = std::make_unique<Scene>(*this);
}

Runtime::~Runtime() {
  // The scene goes first, while Current and the facilities still work for whatever its teardown
  // calls. The facilities follow, last added first.
  scene_->DestroyEverything();
  scene_.reset();
  while (!facilities_.empty()) {
    // Out of the table before it goes: a facility's destructor finds no dead facility.
    std::shared_ptr<void> last = std::move(facilities_.back().object);
    facilityTable_[facilities_.back().index] = nullptr;
    facilities_.pop_back();
    last.reset();
  }
  g_current = nullptr;
}

Runtime& Runtime::Current() {
  if (g_current == nullptr) throw std::logic_error("no Runtime is live");
  return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

std::size_t Runtime::NextFacilityIndex() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void Runtime::AddFacility(std::size_t index, std::shared_ptr<void> object) {
  if (facilityTable_.size() <= index) facilityTable_.resize(index + 1, nullptr);
  facilityTable_[index] = object.get();
  facilities_.push_back({index, std::move(object)});
}

// Derived from a frame count, so no rounding error builds up: base time 2 at frame 120 and rate 30
// makes frame 135 read 2.5.
double Runtime::Now() const { return baseTime_ + static_cast<double>(frame_ - baseFrame_) / frameRate_; }

void Runtime::SetTargetFrameRate(int framesPerSecond) {
  if (framesPerSecond > 0) pendingFrameRate_ = framesPerSecond;
}

void Runtime::SetScreenSize(int width, int height) {
  options_.screenWidth = width;
  options_.screenHeight = height;
}

void Runtime::AddPhaseWork(FrameSlot slot, std::function<void()> work) {
  const std::size_t i = IndexOf(slot);
  // Checking the pending work too makes a second registration within the same phase throw instead
  // of replacing the first.
  if (slots_[i] || pendingWork_[i])
    throw std::logic_error("the frame slot " + std::string(InfoOf(slot).name) + " is taken");
  if (stepping_) {
    pendingWork_[i] = std::move(work);
    hasPendingWork_ = true;
  } else {
    slots_[i] = std::move(work);
  }
}

void Runtime::StepFrame() {
  if (stepping_) throw std::logic_error("StepFrame called from inside a frame");
  if (pendingFrameRate_ != frameRate_) {
    // Rebasing before the frame number moves keeps past time unchanged: going from 60 to 30 at
    // frame 60 leaves 1 second there, and frame 61 adds 1/30.
    baseTime_ = Now();
    baseFrame_ = frame_;
    frameRate_ = pendingFrameRate_;
  }
  ++frame_;
  stepping_ = true;
  try {
    std::size_t next = 0;  // kFrameOrder lists the slots phase by phase
    for (int p = 0; p < kFramePhaseCount; ++p) {
      phase_ = static_cast<FramePhase>(p);
      for (; next < kFrameSlotCount && kFrameOrder[next].phase == phase_; ++next) {
        if (!slots_[next]) continue;
        if (watcher_) watcher_(kFrameOrder[next].slot);
        slots_[next]();
      }
      JoinPendingWork();
    }
  } catch (...) {
    // The rest of this frame is lost, but the runtime must stay steppable, with no work dropped.
    JoinPendingWork();
    // Left set, this flag would make every later StepFrame throw.
    stepping_ = false;
    phase_ = FramePhase::Clock;
    throw;
  }
  stepping_ = false;
  phase_ = FramePhase::Clock;
}

void Runtime::JoinPendingWork() {
  // Work registered during a phase joins between phases: a later phase of this frame runs it.
  if (!hasPendingWork_) return;
  hasPendingWork_ = false;
  for (std::size_t i = 0; i < kFrameSlotCount; ++i)
    if (pendingWork_[i]) slots_[i] = std::exchange(pendingWork_[i], nullptr);
}

void Runtime::StepFrames(int count) {
  for (int i = 0; i < count; ++i) StepFrame();
}

void Runtime::StepSeconds(double seconds) {
  const double until = Now() + seconds;
  while (Now() + 1e-9 < until) StepFrame();
}

bool Runtime::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    StepFrame();
    // Asked only after a step, so at least one frame runs when maxFrames is positive; otherwise
    // the result is false without asking.
    if (done()) return true;
  }
  return false;
}

}  // namespace platform
