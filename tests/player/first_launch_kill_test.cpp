// A first launch killed at each step of the save path, as the player builds it, leaves every record
// absent or whole: the notification record in particular holds its whole schedule or nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "AssetFolders.h"
#include "foundation/ProcessState.h"
#include "platform/core/Runtime.h"
#include "platform/data/JsonFields.h"
#include "platform/data/SaveStore.h"
#include "player/BridgeOptions.h"
#include "player/DataFolders.h"
#include "player/Trace.h"
#include "shell/AppScene.h"

namespace {

using Step = platform::FileSaveBackend::Step;
using Folder = std::map<std::string, std::string>;

// Counts the steps that change the data folder; from the `killAt`-th on, every one fails, as if the
// process had died before it.
struct Kill {
  int killAt = -1;  // never
  int steps = 0;
};

Folder Contents(const std::filesystem::path& folder) {
  Folder files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

// The start-up of a fresh install through its first twenty frames, then the exit's flush.
int FirstLaunch(const std::filesystem::path& data, int killAt) {
  const auto kill = std::make_shared<Kill>(Kill{killAt});
  std::ostringstream out;
  player::Trace trace(out);
  ResetProcessState();
  {
    platform::Runtime runtime;
    EXPECT_EQ(player::ApplyBridgeOptions({}, trace), std::nullopt);
    player::UseDataFolders(data, {});
    auto files = std::make_shared<platform::FileSaveBackend>(data);
    files->fault = [kill](Step step, const std::filesystem::path&) {
      if (step == Step::Open || step == Step::Read) return 0;
      if (kill->killAt >= 0 && kill->steps >= kill->killAt) return EIO;
      ++kill->steps;
      return 0;
    };
    platform::SaveStore::UseBackend(files);
    BuildAppStartScene(runtime.GetScene());
    runtime.StepFrames(20);
    platform::SaveStore::Flush();
  }
  ResetProcessState();
  return kill->steps;
}

// Four reminders and the daily series of 32: what the first launch schedules.
bool HoldsTheWholeSchedule(const std::string& text) {
  const auto record = platform::JsonFieldReader::Parse(text);
  return record.ObjectMap("notificationIds").size() == 4 && record.Objects("dailyNotifications").size() == 32;
}

TEST(FirstLaunchKillTest, AKillAtAnyStepLeavesEachRecordAbsentOrWhole) {
  const testing_support::TempFolder whole;
  const int steps = FirstLaunch(whole.Path(), -1);
  const Folder finished = Contents(whole.Path());
  ASSERT_TRUE(finished.contains("notification.dat"));
  ASSERT_TRUE(HoldsTheWholeSchedule(finished.at("notification.dat")));
  ASSERT_GT(steps, 0);

  for (int killAt = 0; killAt < steps; ++killAt) {
    const testing_support::TempFolder data;
    FirstLaunch(data.Path(), killAt);
    for (const auto& [name, text] : Contents(data.Path())) {
      if (name.ends_with(".tmp")) continue;  // a later launch removes it before it writes the record
      if (name == "notification.dat") {
        EXPECT_TRUE(HoldsTheWholeSchedule(text)) << "killed at step " << killAt << " of " << steps << ": " << text;
      } else {
        ASSERT_TRUE(finished.contains(name)) << name;
        EXPECT_EQ(text, finished.at(name)) << "killed at step " << killAt << " of " << steps;
      }
    }
    // The next launch writes over what the killed one left, stale temporary files included.
    FirstLaunch(data.Path(), -1);
    const Folder next = Contents(data.Path());
    EXPECT_EQ(next.size(), finished.size()) << "after a kill at step " << killAt;
    ASSERT_TRUE(next.contains("notification.dat"));
    EXPECT_TRUE(HoldsTheWholeSchedule(next.at("notification.dat")));
  }
}

}  // namespace
