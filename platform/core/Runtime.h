// The frame loop: one Runtime owns simulated time, the scene and the per-frame phases of every facility.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/FrameOrder.h"

namespace platform {

class Scene;

struct RuntimeOptions {
  int targetFrameRate = 30;
  int screenWidth = 1080;
  int screenHeight = 2340;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime the app runs in. Exactly one lives at a time; throws std::logic_error when none does.
  static Runtime& Current();
  static bool HasCurrent();

  // Work that throws ends the frame there: the exception reaches the caller, and the next step
  // starts a new frame as usual.
  void StepFrame();
  void StepFrames(int count);
  // Steps frames until at least `seconds` of simulated time have passed.
  void StepSeconds(double seconds);
  // Steps until `done()` holds (checked after each frame); false when maxFrames pass first.
  bool StepUntil(const std::function<bool()>& done, int maxFrames);

  std::int64_t Frame() const { return frame_; }
  // Simulated time: the time at the last frame-rate change plus frames since then times the interval.
  double Now() const;
  double DeltaTime() const { return 1.0 / frameRate_; }
  int TargetFrameRate() const { return frameRate_; }
  // Takes effect from the next frame step.
  void SetTargetFrameRate(int framesPerSecond);
  bool InPhase(FramePhase phase) const { return stepping_ && phase_ == phase; }

  int ScreenWidth() const { return options_.screenWidth; }
  int ScreenHeight() const { return options_.screenHeight; }
  void SetScreenSize(int width, int height);

  Scene& GetScene() { return *scene_; }

  // Registers the work of `slot`, run once per frame in the place FrameOrder.h gives it. Throws
  // std::logic_error when the slot is taken. Work registered during a phase joins when it ends.
  void AddPhaseWork(FrameSlot slot, std::function<void()> work);
  // For tests and tools: called with each slot just before its work runs. One at a time; none
  // (an empty function) ends watching.
  void WatchSlots(std::function<void(FrameSlot)> watcher) { watcher_ = std::move(watcher); }

  // A per-runtime object of type T (a facility such as the broker), made on first use and destroyed
  // with the runtime, after the scene, in reverse order of creation. Found by the type's index, in
  // constant time: the frame's work asks for facilities often.
  template <class T>
  T& Facility() {
    const std::size_t index = FacilityIndex<T>();
    if (index < facilityTable_.size())
      if (void* found = facilityTable_[index]) return *static_cast<T*>(found);
    auto object = std::make_shared<T>();  // may make the facilities it uses first
    T& ref = *object;
    AddFacility(index, std::move(object));
    return ref;
  }

 private:
  void JoinPendingWork();
  struct FacilityEntry {
    std::size_t index;
    std::shared_ptr<void> object;
  };
  // Each facility type's place in every runtime's table, given at its first use in the process.
  static std::size_t NextFacilityIndex();
  template <class T>
  static std::size_t FacilityIndex() {
    static const std::size_t index = NextFacilityIndex();
    return index;
  }
  void AddFacility(std::size_t index, std::shared_ptr<void> object);

  RuntimeOptions options_;
  std::int64_t frame_ = 0;
  int frameRate_;
  int pendingFrameRate_;
  double baseTime_ = 0;
  std::int64_t baseFrame_ = 0;
  bool stepping_ = false;
  FramePhase phase_ = FramePhase::Clock;
  // Slots are filled only between phases, so the work of a running phase never moves.
  std::array<std::function<void()>, kFrameSlotCount> slots_;
  std::array<std::function<void()>, kFrameSlotCount> pendingWork_;  // registered during a phase
  bool hasPendingWork_ = false;
  std::function<void(FrameSlot)> watcher_;
  std::vector<FacilityEntry> facilities_;  // creation order
  std::vector<void*> facilityTable_;       // by facility index; null where none was made
  std::unique_ptr<Scene> scene_;
};

}  // namespace platform
