#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AssetFolders.h"
#include "PlatformFixture.h"
#include "platform/data/SaveStore.h"

namespace {

struct Counter {
  int count = 0;
  std::vector<int> history;
};
void WriteRecord(platform::JsonFieldWriter& out, const Counter& c) {
  out.Write("count", c.count);
  out.Write("history", c.history);
}
void ReadRecord(const platform::JsonFieldReader& in, Counter& c) {
  in.Read("count", c.count);
  in.Read("history", c.history);
}

class SaveStoreTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override { platform::SaveStore::UseBackend(memory); }
  std::shared_ptr<platform::MemorySaveBackend> memory = std::make_shared<platform::MemorySaveBackend>();
};

TEST_F(SaveStoreTest, StoredTextGivesARecordNoneOrAnError) {
  enum class Outcome { Record, None, Error };
  struct Case {
    const char* label;
    std::optional<std::string> stored;
    bool exists;
    Outcome outcome;
  } cases[] = {
      {"absent", std::nullopt, false, Outcome::None},
      {"null", "null", true, Outcome::None},
      {"empty file", "", true, Outcome::None},
      {"record", R"({"count":7,"history":[1,2]})", true, Outcome::Record},
      {"missing fields keep defaults", "{}", true, Outcome::Record},
      {"broken JSON", R"({"count":)", true, Outcome::Error},
      {"not an object", "[1,2]", true, Outcome::Error},
      {"wrong field kind", R"({"count":"seven"})", true, Outcome::Error},
      {"integer out of range", R"({"count":4294967296})", true, Outcome::Error},
  };
  for (const auto& c : cases) {
    memory->Remove("r");
    if (c.stored) memory->PutRaw("r", *c.stored);
    EXPECT_EQ(platform::SaveStore::Exists("r"), c.exists) << c.label;
    switch (c.outcome) {
      case Outcome::None:
        EXPECT_EQ(platform::SaveStore::Load<Counter>("r"), nullptr) << c.label;
        break;
      case Outcome::Record:
        EXPECT_NE(platform::SaveStore::Load<Counter>("r"), nullptr) << c.label;
        break;
      case Outcome::Error:
        EXPECT_THROW(platform::SaveStore::Load<Counter>("r"), platform::SaveStoreError) << c.label;
    }
  }
  memory->PutRaw("r", R"({"count":"seven"})");
  try {
    platform::SaveStore::Load<Counter>("r");
    FAIL();
  } catch (const platform::SaveStoreError& e) {
    EXPECT_STREQ(e.what(), "SaveStoreError: cannot read \"r\": field \"count\": expected a 32-bit integer");
  }
}

TEST_F(SaveStoreTest, ASaveIsACopyCommittedAtTheNextFrameAndTheLastOfTenWins) {
  std::vector<std::string> commits;
  platform::SaveStore::AddCommitListener(
      [&](const std::string& id, const std::string& content) { commits.push_back(id + " " + content); });
  Counter c;
  for (int i = 1; i <= 10; ++i) {
    c.count = i;
    platform::SaveStore::SaveAsync("r", c);
  }
  platform::SaveStore::SaveAsync("other", Counter{});
  c.count = 99;  // after the calls: must not reach what was saved
  EXPECT_FALSE(platform::SaveStore::Exists("r")) << "nothing is visible before the commit";
  Frames(1);
  EXPECT_EQ(memory->Raw("r"), R"({"count":10,"history":[]})");
  ASSERT_EQ(commits.size(), 11u);
  EXPECT_EQ(commits.front(), R"(r {"count":1,"history":[]})");
  EXPECT_EQ(commits.back(), R"(other {"count":0,"history":[]})");
  EXPECT_EQ(platform::SaveStore::PendingCount(), 0u);
}

TEST_F(SaveStoreTest, AFailedWriteIsLoggedAndLaterSavesGoOn) {
  memory->FailWrites("disk full");
  platform::SaveStore::SaveAsync("r", Counter{1, {}});
  platform::SaveStore::Flush();
  EXPECT_EQ(log.Tagged(), std::vector<std::string>{"error SaveStore: cannot write \"r\": disk full"});
  memory->FailWrites(std::nullopt);
  platform::SaveStore::SaveAsync("r", Counter{2, {}});
  Frames(1);
  EXPECT_EQ(platform::SaveStore::Load<Counter>("r")->count, 2);
}

class FileSaveBackendTest : public SaveStoreTest {
 protected:
  void SetUp() override { platform::SaveStore::UseBackend(files); }
  std::filesystem::path RecordFile() const { return folder.Path() / "data" / "r"; }
  testing_support::TempFolder folder;
  std::shared_ptr<platform::FileSaveBackend> files =
      std::make_shared<platform::FileSaveBackend>(folder.Path() / "data");
};

TEST_F(FileSaveBackendTest, ACrashBetweenWritingAndRenamingLeavesThePreviousRecordWhole) {
  platform::SaveStore::SaveAsync("r", Counter{1, {4, 5}});
  Frames(1);
  files->beforeRename = [](const std::filesystem::path&) { throw std::runtime_error("power cut"); };
  platform::SaveStore::SaveAsync("r", Counter{2, {}});
  Frames(1);
  EXPECT_EQ(log.Tagged(), std::vector<std::string>{"error SaveStore: cannot write \"r\": power cut"});

  // What a restarted app finds in the folder.
  platform::FileSaveBackend restarted(folder.Path() / "data");
  platform::SaveStore::UseBackend(std::make_shared<platform::FileSaveBackend>(restarted));
  const auto record = platform::SaveStore::Load<Counter>("r");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->count, 1);
  EXPECT_EQ(record->history, (std::vector<int>{4, 5}));

  // The next successful write replaces both the record and the stale temporary file.
  platform::SaveStore::SaveAsync("r", Counter{3, {}});
  Frames(1);
  EXPECT_EQ(platform::SaveStore::Load<Counter>("r")->count, 3);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data" / "r.tmp"));
}

TEST_F(FileSaveBackendTest, ACorruptFileLoadsAsAnErrorAndAPathInTheNameIsRefused) {
  std::filesystem::create_directories(RecordFile().parent_path());
  std::ofstream(RecordFile()) << "{\"count\":1";
  EXPECT_TRUE(platform::SaveStore::Exists("r"));
  EXPECT_THROW(platform::SaveStore::Load<Counter>("r"), platform::SaveStoreError);

  for (const char* bad : {"../escape", "a/b", "", ".."}) {
    platform::SaveStore::SaveAsync(bad, Counter{});
    EXPECT_FALSE(platform::SaveStore::Exists(bad));
  }
  Frames(1);
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "escape"));
}

}  // namespace
