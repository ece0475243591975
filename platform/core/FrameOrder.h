// The order of one frame step in one table: the phases, and inside them every slot of per-frame
// work, in the order they run. A facility registers its work under its own slot (Runtime::AddPhaseWork).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// Rules:
// - A frame step runs the phases in the order below, and inside them the registered slots in the
//   order of kFrameOrder, the one list of what each phase runs. Nothing else orders per-frame
//   work: not numbers, not who registered first.
// - A slot holds the work of one facility. Registering a slot that is taken throws
//   std::logic_error: new per-frame work gets a slot of its own, placed here where it must run.
// - Work registered during a frame step joins when the running phase ends: the later phases of
//   that frame run it; its own phase and the earlier ones run it from the next frame.
// - A slot that nothing registered is skipped.
// - The frame number, and the time with it, advance before the Clock phase's first slot runs.
// Anything done between two steps counts as happening in the last started frame.
enum class FramePhase : int {
  Clock = 0,
  SaveCommit = 1,
  FirstFrame = 2,
  Workers = 3,
  MainThreadPosts = 4,
  Frame = 5,
  Reactive = 6,
  Tasks = 7,
  Schedulers = 8,
  Ui = 9,
  Tweens = 10,
  EndOfFrame = 11,
};
inline constexpr int kFramePhaseCount = 12;

// Every slot, in the order a frame runs them.
enum class FrameSlot : std::uint8_t {
  AudioPositions,
  SaveCommit,
  FirstFrames,
  StartHiddenViews,
  WorkerTasks,
  AndroidSideWork,
  AndroidCallbacks,
  PageViewCallbacks,
  MainThreadPosts,
  NativeAdEvents,
  ComponentFrames,
  AssetArrivals,
  FrameTimers,
  ReactiveRoutines,
  TaskContinuations,
  Schedulers,
  UiTransitions,
  Tweens,
  EndOfFrameTasks,
  Destruction,
};

struct FrameSlotInfo {
  FrameSlot slot;
  FramePhase phase;
  std::string_view name;
};

inline constexpr std::array kFrameOrder{
    // Playing sources move on by the frame's time, so a clip ends in the frame its length passes.
    FrameSlotInfo{FrameSlot::AudioPositions, FramePhase::Clock, "AudioPositions"},
    // The save store commits the writes requested before this step, in call order.
    FrameSlotInfo{FrameSlot::SaveCommit, FramePhase::SaveCommit, "SaveCommit"},
    // The scene runs OnFirstFrame of new components; then the views that start hidden deactivate,
    // after their components have set up.
    FrameSlotInfo{FrameSlot::FirstFrames, FramePhase::FirstFrame, "FirstFrames"},
    FrameSlotInfo{FrameSlot::StartHiddenViews, FramePhase::FirstFrame, "StartHiddenViews"},
    FrameSlotInfo{FrameSlot::WorkerTasks, FramePhase::Workers, "WorkerTasks"},
    // The Android side's own work (the Java double sends the callbacks that have come due), just
    // before the callbacks are delivered, so they arrive in the frame they are due.
    FrameSlotInfo{FrameSlot::AndroidSideWork, FramePhase::MainThreadPosts, "AndroidSideWork"},
    // Callbacks from the Android side come first: what a callback posts to the main thread runs
    // in the same frame.
    FrameSlotInfo{FrameSlot::AndroidCallbacks, FramePhase::MainThreadPosts, "AndroidCallbacks"},
    // The page views' callbacks, like the Android side's, before the posts they may make.
    FrameSlotInfo{FrameSlot::PageViewCallbacks, FramePhase::MainThreadPosts, "PageViewCallbacks"},
    FrameSlotInfo{FrameSlot::MainThreadPosts, FramePhase::MainThreadPosts, "MainThreadPosts"},
    // The advertisement network's events reach the main thread after its posts, as the network's own
    // main-thread delivery would.
    FrameSlotInfo{FrameSlot::NativeAdEvents, FramePhase::MainThreadPosts, "NativeAdEvents"},
    FrameSlotInfo{FrameSlot::ComponentFrames, FramePhase::Frame, "ComponentFrames"},
    // Loads finish first, so a timer or a routine of this phase sees the assets that arrived.
    FrameSlotInfo{FrameSlot::AssetArrivals, FramePhase::Reactive, "AssetArrivals"},
    FrameSlotInfo{FrameSlot::FrameTimers, FramePhase::Reactive, "FrameTimers"},
    FrameSlotInfo{FrameSlot::ReactiveRoutines, FramePhase::Reactive, "ReactiveRoutines"},
    // Asynchronous tasks whose delay or frame has come (the native advertisement refresh loop).
    FrameSlotInfo{FrameSlot::TaskContinuations, FramePhase::Tasks, "TaskContinuations"},
    FrameSlotInfo{FrameSlot::Schedulers, FramePhase::Schedulers, "Schedulers"},
    FrameSlotInfo{FrameSlot::UiTransitions, FramePhase::Ui, "UiTransitions"},
    FrameSlotInfo{FrameSlot::Tweens, FramePhase::Tweens, "Tweens"},
    // Waits for the end of the frame resume once the frame's layout work is done, before destruction.
    FrameSlotInfo{FrameSlot::EndOfFrameTasks, FramePhase::EndOfFrame, "EndOfFrameTasks"},
    // Last of all, so every handler of the frame still finds the objects it was given.
    FrameSlotInfo{FrameSlot::Destruction, FramePhase::EndOfFrame, "Destruction"},
};
inline constexpr std::size_t kFrameSlotCount = kFrameOrder.size();

constexpr std::size_t IndexOf(FrameSlot slot) { return static_cast<std::size_t>(slot); }
constexpr const FrameSlotInfo& InfoOf(FrameSlot slot) { return kFrameOrder[IndexOf(slot)]; }

namespace detail {
// The enumeration and the table list the same slots in the same order, and phases never go back.
consteval bool FrameOrderIsWellFormed() {
  for (std::size_t i = 0; i < kFrameSlotCount; ++i) {
    if (IndexOf(kFrameOrder[i].slot) != i) return false;
    if (static_cast<int>(kFrameOrder[i].phase) >= kFramePhaseCount) return false;
    if (i > 0 && kFrameOrder[i].phase < kFrameOrder[i - 1].phase) return false;
  }
  return true;
}
}  // namespace detail
static_assert(detail::FrameOrderIsWellFormed());

}  // namespace platform
