/*
 * Checks when callbacks handed to EndOfFrame::Await run and when they are dropped. The tests queue
 * waits between frames or from inside one, step frames through the fixture and compare one journal
 * as a whole. Entries made through Note() end in the frame number at the time of the call, so the
 * journal shows the frame as well as the order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/core/EndOfFrame.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace {

using Texts = std::vector<std::string>;

class Runner : public platform::Component {};

// Runs a step of its own in the frames' per-frame phase.
class FrameStep : public platform::Component {
 public:
  std::function<void()> step;

 protected:
  void OnFrame() override { step(); }
};

// Notes its own destruction, so the journal shows where the waits ran in the frame's end.
class DestroyNote : public platform::Component {
 public:
  explicit DestroyNote(Texts* journal) : journal_(journal) {}

 protected:
  void OnDestroyed() override {
    journal_->push_back("destroyed f" + std::to_string(platform::Runtime::Current().Frame()));
  }

 private:
  Texts* journal_;
};

class EndOfFrameTest : public testing_support::PlatformFixture {
 protected:
  Runner& MakeRunner(const char* name) { return Rt().GetScene().CreateObject(name).AddComponent<Runner>(); }
  std::function<void()> Note(std::string what) {
    return [this, what] { journal.push_back(what + " f" + std::to_string(Rt().Frame())); };
  }
  Texts journal;
};

TEST_F(EndOfFrameTest, AWaitResumesAtTheEndOfItsFrameBeforeDestructionInTheOrderAsked) {
  auto& runner = MakeRunner("runner");
  auto& doomed = Rt().GetScene().CreateObject("doomed");
  doomed.AddComponent<DestroyNote>(&journal);
  // No frame has been stepped yet, so this wait falls to the end of frame 1.
  platform::EndOfFrame::Await(runner, Note("between steps"));
  // The step must be set before Frames runs: calling an empty std::function throws
  // std::bad_function_call.
  runner.Object().AddComponent<FrameStep>().step = [&] {
    if (Rt().Frame() != 2) return;
    platform::EndOfFrame::Await(runner, Note("first"));
    platform::EndOfFrame::Await(runner, [&] {
      journal.push_back("second f2");
      // A wait asked for while frame 2's pass is running is left for the next pass, hence f3.
      platform::EndOfFrame::Await(runner, Note("asked inside the pass"));
    });
    Rt().GetScene().Destroy(doomed);
  };
  Frames(3);
  EXPECT_EQ(journal,
            (Texts{"between steps f1", "first f2", "second f2", "destroyed f2", "asked inside the pass f3"}));
  EXPECT_EQ(platform::EndOfFrame::PendingCount(), 0U);
}

TEST_F(EndOfFrameTest, ARunnerThatIsInactiveOrDestroyedDropsItsWait) {
  auto& hidden = MakeRunner("hidden");
  auto& doomed = MakeRunner("doomed");
  auto& gone = MakeRunner("gone");
  platform::EndOfFrame::Await(hidden, Note("hidden"));
  platform::EndOfFrame::Await(doomed, Note("doomed"));
  platform::EndOfFrame::Await(gone, Note("gone"));
  hidden.Object().SetActive(false);
  Rt().GetScene().Destroy(doomed.Object());  // waiting to be destroyed at the wait's pass
  Rt().GetScene().Destroy(gone.Object());
  Frames(1);
  // Asked after the other three had their pass: a journal with this entry alone shows they were
  // dropped, not put off to frame 2.
  platform::EndOfFrame::Await(MakeRunner("kept"), Note("kept"));
  Frames(1);
  EXPECT_EQ(journal, (Texts{"kept f2"}));
}

}  // namespace
