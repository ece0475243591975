// Waits for the end of the frame: continuations that run once the frame's other work is done, just
// before its destruction, each belonging to the component that waits.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/Scene.h"

namespace platform {

// One per runtime. Rules:
// - Await asked during frame F's step, before F's end-of-frame pass, resumes in that pass. Asked
//   between steps (after F's pass) or from inside a pass, it resumes in the next frame's pass.
// - The wait belongs to its runner, as a coroutine belongs to the component that started it: at the
//   pass, a runner that is destroyed or waiting to be, or whose object is not active, drops it.
// - Continuations of one pass run in the order they were asked; one that throws is logged as an
//   error and the others go on.
class EndOfFrame {
 public:
  EndOfFrame();
  EndOfFrame(const EndOfFrame&) = delete;
  EndOfFrame& operator=(const EndOfFrame&) = delete;

  static void Await(Component& runner, std::function<void()> continuation);
  // Waits of the current runtime that have not resumed or been dropped.
  static std::size_t PendingCount();

 private:
  struct Pending {
    Ref<Component> runner;
    std::function<void()> continuation;
  };
  void RunPass();

  std::vector<Pending> pending_;
  std::vector<Pending> running_;  // the pass's snapshot; kept to reuse its storage
};

}  // namespace platform
