/*
 * Starts coroutine tasks on the current TaskRunner and checks the frames in which they resume and
 * what happens when they end, throw or are cancelled. Record notes frame numbers, while Loop
 * writes a journal in which its Witness marks the moment the coroutine frame is destroyed, so the
 * order of entries shows when a cancel takes hold. The first step runs inside Start, before the
 * handle is returned; later steps come with Frames(n). Both a TaskHandle and an OwnedTask are
 * used, the latter ending its task when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/core/Tasks.h"

using platform::Delay;
using platform::NextFrame;
using platform::OwnedTask;
using platform::Task;
using platform::TaskHandle;
using platform::TaskRunner;

namespace {

std::int64_t Frame() { return platform::Runtime::Current().Frame(); }

// Records the frame of its start and of each resumption after the given delays (negative: NextFrame).
Task Record(std::vector<std::int64_t>* frames, std::vector<double> delays) {
  frames->push_back(Frame());
  for (const double d : delays) {
    // -0.0 is not less than zero, so it takes the Delay branch; that is how the table feeds a
    // negative zero to Delay.
    if (d < 0) {
      co_await NextFrame{};
    } else {
      co_await Delay{d};
    }
    frames->push_back(Frame());
  }
}

// Notes its destruction, so a test sees when a cancelled task's frame goes.
struct Witness {
  explicit Witness(std::vector<std::string>* journal) : journal_(journal) {}
  ~Witness() { journal_->push_back("locals destroyed"); }
  std::vector<std::string>* journal_;
};

// Steps at its start and then once per second, which at 30 fps means frames 0, 30, 60. The step is
// journaled before onStep runs, so what the callback writes follows it.
Task Loop(std::vector<std::string>* journal, std::function<void()> onStep) {
  const Witness witness(journal);
  for (;;) {
    journal->push_back("step " + std::to_string(Frame()));
    // Tests pass nullptr for no callback, and calling an empty std::function would throw.
    if (onStep) onStep();
    co_await Delay{1.0};
  }
}

Task Throws(int* steps) {
  ++*steps;
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

class TasksTest : public testing_support::PlatformFixture {
 protected:
  TaskRunner& Runner() { return TaskRunner::Current(); }
};

TEST_F(TasksTest, ResumeFrameForEachKindOfAwait) {
  struct Case {
    const char* name;
    std::vector<double> delays;
    std::vector<std::int64_t> expected;  // started in frame 0
  } cases[] = {
      {"next frame", {-1, -1}, {0, 1, 2}},
      {"zero and negative delays mean the next frame", {0.0, -0.0}, {0, 1, 2}},
      {"one second of game time at 30 fps", {1.0}, {0, 30}},
      {"delays are at least their length", {0.05, 0.05}, {0, 2, 4}},
  };
  for (const auto& c : cases) {
    // Destroyed first, so that the old and the new runtime never exist side by side.
    runtime.reset();
    runtime = std::make_unique<platform::Runtime>();
    std::vector<std::int64_t> frames;
    const TaskHandle handle = Runner().Start(Record(&frames, c.delays));
    EXPECT_EQ(frames, std::vector<std::int64_t>{0}) << c.name << ": the first step runs inside Start";
    // The longest case ends in frame 30, which leaves ten frames in which a finished task must
    // stay finished.
    Frames(40);
    EXPECT_EQ(frames, c.expected) << c.name;
    EXPECT_FALSE(Runner().IsRunning(handle)) << c.name;
    EXPECT_EQ(Runner().RunningCount(), 0U) << c.name;
  }
}

TEST_F(TasksTest, ATaskThatEndsInItsFirstStepLeavesAnUnsetHandle) {
  std::vector<std::int64_t> frames;
  EXPECT_FALSE(Runner().Start(Record(&frames, {})).IsSet());
  EXPECT_EQ(frames.size(), 1U);
  // An empty Task has no coroutine to run and gives an unset handle too.
  EXPECT_FALSE(Runner().Start(Task{}).IsSet());
}

// A task started from inside another's step, or by a delay that comes due in the tasks phase, still
// waits for a later frame.
TEST_F(TasksTest, ATaskNeverResumesInTheFrameItBeganWaiting) {
  std::vector<std::int64_t> inner;
  std::vector<std::string> journal;
  const OwnedTask outer = OwnedTask::Start(Loop(&journal, [this, &inner] {
    // The loop steps in frames 0 and 30. In frame 30 this starts a task from inside a running
    // step; its zero delay must end in frame 31 and not in the same pass.
    if (platform::Runtime::Current().Frame() == 30) Runner().Start(Record(&inner, {0.0}));
  }));
  Frames(32);
  EXPECT_EQ(inner, (std::vector<std::int64_t>{30, 31}));
}

TEST_F(TasksTest, CancelDestroysTheFrameAtOnceAndAnUnsetOrEndedHandleIsIgnored) {
  std::vector<std::string> journal;
  const TaskHandle handle = Runner().Start(Loop(&journal, nullptr));
  Frames(31);
  Runner().Cancel(handle);
  EXPECT_EQ(journal, (std::vector<std::string>{"step 0", "step 30", "locals destroyed"}));
  // Steps in frames 60 and 90 would fall into this stretch if the task were still alive.
  Frames(60);
  EXPECT_EQ(journal.size(), 3U);
  // Cancelling again with the ended handle must neither add a journal entry nor disturb the count.
  Runner().Cancel(handle);
  Runner().Cancel(TaskHandle{});
  EXPECT_EQ(Runner().RunningCount(), 0U);
}

TEST_F(TasksTest, ATaskCancelledInsideItsOwnStepEndsWhenTheStepSuspends) {
  std::vector<std::string> journal;
  TaskHandle handle;
  handle = Runner().Start(Loop(&journal, [this, &handle, &journal] {
    // The first step runs inside Start, when handle is not yet assigned, so it is skipped. The
    // cancel happens in the second step, in frame 30.
    if (handle.IsSet()) {
      Runner().Cancel(handle);
      journal.push_back("cancelled");
      EXPECT_FALSE(Runner().IsRunning(handle));
    }
  }));
  Frames(61);
  // The locals go after the cancelled entry: the frame cannot be destroyed under a running step,
  // so that waits for the next co_await. IsRunning already says no before then.
  EXPECT_EQ(journal, (std::vector<std::string>{"step 0", "step 30", "cancelled", "locals destroyed"}));
}

TEST_F(TasksTest, AThrowingTaskIsLoggedAndEndedWhileTheOthersGoOn) {
  int steps = 0;
  std::vector<std::int64_t> frames;
  // The thrower starts first and fails in frame 1, the frame in which the second task also has to
  // resume.
  Runner().Start(Throws(&steps));
  Runner().Start(Record(&frames, {-1, -1}));
  Frames(3);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(log.Tagged(), std::vector<std::string>{"error a task failed: boom"});
}

TEST_F(TasksTest, AnOwnedTaskEndsWithItsOwnerAndAnOwnerThatOutlivesItsRunnerTouchesNothing) {
  std::vector<std::string> journal;
  {
    const OwnedTask owned = OwnedTask::Start(Loop(&journal, nullptr));
    EXPECT_TRUE(owned.IsRunning());
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"step 0", "locals destroyed"}));

  OwnedTask moved = OwnedTask::Start(Loop(&journal, nullptr));
  OwnedTask target;
  target = std::move(moved);
  EXPECT_FALSE(moved.IsRunning());
  EXPECT_TRUE(target.IsRunning());
  // The task is still suspended here, so its locals are destroyed by the runner. The owner is left
  // with a handle to a runner that is gone, which IsRunning and Reset have to cope with.
  runtime.reset();  // the runner ends the run with the runtime
  EXPECT_EQ(journal.back(), "locals destroyed");
  EXPECT_FALSE(target.IsRunning());
  target.Reset();
}

}  // namespace
