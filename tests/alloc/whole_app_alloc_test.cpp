// The whole app as the player runs it, from its start scene: once the category list is up, idle frames
// must not touch the heap on the main thread, the collapsible banner's periodic reload included.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "AllocationCounter.h"
#include "AssetFolders.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Ui.h"
#include "player/DesktopPlayer.h"

namespace {

// The trace kept in a buffer reserved up front, so writing it is not itself a heap allocation (the
// player writes to standard output, whose buffer is fixed).
class ReservedTrace : public std::streambuf {
 public:
  ReservedTrace() { text_.reserve(1 << 20); }
  const std::string& Text() const { return text_; }

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) text_.push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text_.append(s, static_cast<std::size_t>(n));
    return n;
  }

 private:
  std::string text_;
};

// Makes one heap object every frame and keeps it, so the allocation cannot be optimised away.
class AllocatesEveryFrame : public platform::Component {
 protected:
  void OnFrame() override { kept_ = std::make_unique<long>(platform::Runtime::Current().Frame()); }

 private:
  std::unique_ptr<long> kept_;
};

std::size_t Count(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class WholeAppAllocationTest : public ::testing::Test {
 protected:
  WholeAppAllocationTest() : session_(Settings(data_), out_) {}

  static player::SessionSettings Settings(const testing_support::TempFolder& data) {
    player::SessionSettings settings;
    settings.data = data.Path();
    return settings;
  }

  // Allocations on the main thread while the player steps `frames` frames; `trace` gets the lines
  // written meanwhile.
  long AllocationsOver(long long frames, std::string& trace) {
    const std::size_t from = buffer_.Text().size();
    const long before = alloc_counting::ThisThreadAllocations();
    session_.Runner().StepFrames(frames);
    const long made = alloc_counting::ThisThreadAllocations() - before;
    trace = buffer_.Text().substr(from);
    return made;
  }

  static bool CategoryListVisible() {
    for (const platform::ViewContainer* c : platform::UiSystem::Get().Containers())
      if (c->Object().Name() == "SelectModeView") return c->IsVisible() && c->Object().ActiveInHierarchy();
    return false;
  }

  testing_support::TempFolder data_;
  ReservedTrace buffer_;
  std::ostream out_{&buffer_};
  player::PlayerSession session_;
};

TEST_F(WholeAppAllocationTest, IdleFramesOnTheCategoryListAllocateNothing) {
  ASSERT_EQ(session_.Runner().RunLine("until visible SelectModeView"), player::ScriptRunner::Outcome::Continue)
      << buffer_.Text();
  std::string trace;
  AllocationsOver(400, trace);  // lists, queues and pools reach their working size
  ASSERT_GE(Count(trace, "log time refresh banner"), 1u) << "the warm-up includes a banner reload:\n" << trace;

  EXPECT_EQ(AllocationsOver(600, trace), 0);
  EXPECT_TRUE(CategoryListVisible());
  EXPECT_EQ(Count(trace, "] ui "), 0u) << "the app stayed idle: no view or popup moved:\n" << trace;
  EXPECT_GE(Count(trace, "log time refresh banner"), 1u) << "the counted frames include a banner reload:\n"
                                                         << trace;

  // The same count sees a single allocation per frame come back.
  session_.GetRuntime().GetScene().CreateObject("probe").AddComponent<AllocatesEveryFrame>();
  session_.Runner().StepFrames(1);
  EXPECT_EQ(AllocationsOver(600, trace), 600);
}

}  // namespace
