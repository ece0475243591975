// The frame loop: one Runtime owns simulated time, the scene and the per-frame phases of every facility.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

class Scene;

// The fixed order of work inside one frame step. Anything done between two steps counts as
// happening in the last started frame.
enum class FramePhase : int {
  Clock = 0,            // frame and time advance, audio positions advance
  SaveCommit = 1,       // save writes requested before this step
  FirstFrame = 2,       // first-frame set-up of new components, then hidden views deactivate
  Workers = 3,          // worker-queue tasks (off the main thread)
  MainThreadPosts = 4,  // actions posted to the main thread, in post order
  Frame = 5,            // per-frame step of started components
  Reactive = 6,         // frame timers and reactive routines
  Tasks = 7,            // task continuations
  Schedulers = 8,       // sequence schedulers, the global one first
  Ui = 9,               // deferred shows and hides, animation ends, sorting steps
  Tweens = 10,          // tweens advance
  EndOfFrame = 11,      // end-of-frame continuations, then destruction
};
inline constexpr int kFramePhaseCount = 12;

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

  // Registers work that runs once per frame in `phase`. Lower `order` runs first; equal orders run
  // in registration order. Work registered during a phase joins when that phase ends.
  void AddPhaseWork(FramePhase phase, std::function<void()> work, int order = 0);

  // A per-runtime object of type T (a facility such as the broker), made on first use and destroyed
  // with the runtime, after the scene, in reverse order of creation.
  template <class T>
  T& Facility() {
    const std::type_index key(typeid(T));
    for (auto& f : facilities_)
      if (f.key == key) return *static_cast<T*>(f.object.get());
    auto object = std::make_shared<T>();
    T& ref = *object;
    facilities_.push_back({key, std::move(object)});
    return ref;
  }

 private:
  struct PhaseWork {
    FramePhase phase;
    int order;
    std::uint64_t sequence;
    std::unique_ptr<std::function<void()>> work;  // stable address: the list may grow while work runs
  };
  void InsertPhaseWork(PhaseWork entry);
  void JoinPendingWork();
  struct FacilityEntry {
    std::type_index key;
    std::shared_ptr<void> object;
  };

  RuntimeOptions options_;
  std::int64_t frame_ = 0;
  int frameRate_;
  int pendingFrameRate_;
  double baseTime_ = 0;
  std::int64_t baseFrame_ = 0;
  bool stepping_ = false;
  FramePhase phase_ = FramePhase::Clock;
  std::uint64_t workSequence_ = 0;
  std::vector<PhaseWork> phases_[kFramePhaseCount];
  std::vector<PhaseWork> pendingWork_;  // registered during a phase; joins when it ends
  std::vector<FacilityEntry> facilities_;
  std::unique_ptr<Scene> scene_;
};

}  // namespace platform
