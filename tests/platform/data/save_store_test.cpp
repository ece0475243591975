/*
 * Checks saving and loading of records through a store that takes a snapshot at each save, commits
 * it at the next frame and leaves the writing to another thread. SaveStoreTest puts a gated
 * in-memory backend under the store, so a test can hold a write open and see what reads return
 * meanwhile. FileSaveBackendTest works in a real folder and makes chosen steps fail. Tests call
 * Flush before they look at what reached the backend, because the writer runs on its own time.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "AssetFolders.h"
#include "PlatformFixture.h"
#include "platform/data/SaveStore.h"

namespace {

// The defaults matter: reading leaves a missing field alone, so a stored "{}" loads as count 0
// with an empty history.
struct Counter {
  int count = 0;
  std::vector<int> history;
};
// The names here must match those in ReadRecord, since a name that differs would read as an absent
// field and quietly keep the default. The order of the calls sets the order in the text that the
// tests compare.
void WriteRecord(platform::JsonFieldWriter& out, const Counter& c) {
  out.Write("count", c.count);
  out.Write("history", c.history);
}
void ReadRecord(const platform::JsonFieldReader& in, Counter& c) {
  in.Read("count", c.count);
  in.Read("history", c.history);
}

// Written on the writer thread. Records every write it is handed; while closed, a write waits until
// the gate opens, as on a slow disk.
class GatedBackend : public platform::MemorySaveBackend {
 public:
  GatedBackend() : MemorySaveBackend(true) {}
  void Write(std::string_view identifier, std::string_view content) override {
    std::unique_lock lock(mutex_);
    // Recorded before the wait, so a write stuck at the gate already counts for WaitForWrites.
    writes_.push_back(std::string(identifier) + " " + std::string(content));
    changed_.notify_all();
    // Waiting releases the mutex, so the main thread can still ask for the writes or open the
    // gate. With the gate open the condition holds at once and nothing waits.
    changed_.wait(lock, [this] { return open_; });
    // The real write follows only after the gate, so until then the base backend holds nothing of
    // it.
    lock.unlock();
    MemorySaveBackend::Write(identifier, content);
  }
  void Close() { SetOpen(false); }
  void Open() { SetOpen(true); }
  // Waits until `count` writes have begun; false after a second.
  bool WaitForWrites(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(1), [&] { return writes_.size() >= count; });
  }
  std::vector<std::string> Writes() const {
    const std::lock_guard lock(mutex_);
    return writes_;
  }

 private:
  void SetOpen(bool open) {
    // The flag changes under the mutex, so a writer that is just about to wait cannot miss the
    // opening.
    const std::lock_guard lock(mutex_);
    open_ = open;
    changed_.notify_all();
  }
  // Guards writes_ and open_, which the writer thread and the test's thread both use.
  mutable std::mutex mutex_;
  // Signals both a new write and a moved gate, so each waiter checks its own condition after
  // waking.
  std::condition_variable changed_;
  std::vector<std::string> writes_;
  bool open_ = true;
};

class SaveStoreTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override { platform::SaveStore::UseBackend(memory); }
  // Shared with the store, so a test can still look into it after the runtime is gone.
  std::shared_ptr<GatedBackend> memory = std::make_shared<GatedBackend>();
};

TEST_F(SaveStoreTest, StoredTextGivesARecordNoneOrAnErrorThatMovesItAside) {
  enum class Outcome { Record, None, Error };
  // The object is 11 characters long, so the padding brings the text to exactly the limit. Spaces
  // after a JSON value are valid.
  const std::string atLimit = R"({"count":7})" + std::string(platform::kMaxRecordBytes - 11, ' ');
  // Each row gives the stored text, whether the record exists and what Load makes of it. In the
  // range row, 4294967296 is 2^32, which would become 0 if it were cut to 32 bits.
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
      {"at the size limit", atLimit, true, Outcome::Record},
      {"broken JSON", R"({"count":)", true, Outcome::Error},
      {"not an object", "[1,2]", true, Outcome::Error},
      {"wrong field kind", R"({"count":"seven"})", true, Outcome::Error},
      {"integer out of range", R"({"count":4294967296})", true, Outcome::Error},
      {"a byte above the size limit", atLimit + " ", true, Outcome::Error},
  };
  for (const auto& c : cases) {
    // Only "r" is cleared between rows. "r.bad" stays, so each failing row has to replace the one
    // before it.
    memory->Remove("r");
    if (c.stored) memory->PutRaw("r", *c.stored);
    EXPECT_EQ(platform::SaveStore::Exists("r"), c.exists) << c.label;
    switch (c.outcome) {
      case Outcome::None:
        EXPECT_EQ(platform::SaveStore::Load<Counter>("r"), nullptr) << c.label;
        break;
      case Outcome::Record:
        EXPECT_NE(platform::SaveStore::Load<Counter>("r"), nullptr) << c.label;
        // A load that succeeds leaves the stored text as it was.
        EXPECT_EQ(memory->Raw("r"), c.stored) << c.label;
        break;
      case Outcome::Error:
        EXPECT_THROW(platform::SaveStore::Load<Counter>("r"), platform::SaveStoreError) << c.label;
        EXPECT_FALSE(memory->Exists("r")) << c.label;
        EXPECT_EQ(memory->Raw("r.bad"), c.stored) << c.label << ": the latest failure is kept";
    }
  }
  memory->PutRaw("r", R"({"count":"seven"})");
  try {
    platform::SaveStore::Load<Counter>("r");
    FAIL();
  } catch (const platform::SaveStoreError& e) {
    EXPECT_STREQ(e.what(),
                 "SaveStoreError: cannot read \"r\": field \"count\": expected a 32-bit integer; "
                 "moved aside as \"r.bad\"");
  }
}

TEST_F(SaveStoreTest, ASaveIsACopyCommittedAtTheNextFrameAndOnlyTheLastOfAFrameIsWritten) {
  std::vector<std::string> commits;
  platform::SaveStore::AddCommitListener(
      [&](const std::string& id, const std::string& content) { commits.push_back(id + " " + content); });
  Counter c;
  for (int i = 1; i <= 10; ++i) {
    // One object is changed and passed again each time, so ten different snapshots prove that each
    // call copies.
    c.count = i;
    platform::SaveStore::SaveAsync("r", c);
  }
  platform::SaveStore::SaveAsync("other", Counter{});
  c.count = 99;  // after the calls: must not reach what was saved
  EXPECT_FALSE(platform::SaveStore::Exists("r")) << "nothing is visible before the commit";
  // Counts snapshots, not records: ten of "r" and one of "other".
  EXPECT_EQ(platform::SaveStore::PendingCount(), 11u);
  Frames(1);
  EXPECT_EQ(platform::SaveStore::PendingCount(), 0u);
  ASSERT_EQ(commits.size(), 11u) << "the listeners hear every snapshot of the frame";
  EXPECT_EQ(commits.front(), R"(r {"count":1,"history":[]})");
  EXPECT_EQ(commits[9], R"(r {"count":10,"history":[]})");
  EXPECT_EQ(commits.back(), R"(other {"count":0,"history":[]})");
  platform::SaveStore::Flush();
  // Of the eleven snapshots the listeners heard, two reach the backend: the last one for each
  // record.
  EXPECT_EQ(memory->Writes(), (std::vector<std::string>{R"(r {"count":10,"history":[]})",
                                                        R"(other {"count":0,"history":[]})"}));
}

TEST_F(SaveStoreTest, TheFrameGoesOnWhileTheDiskIsSlowAndReadsSeeWhatWasCommitted) {
  memory->Close();
  platform::SaveStore::SaveAsync("r", Counter{1, {}});
  Frames(1);
  // The first write must have begun before the next saves, or they could supersede it and its text
  // would never appear among the writes.
  ASSERT_TRUE(memory->WaitForWrites(1));
  // The writer is stuck in the first write; the main thread goes on.
  for (const int count : {2, 3}) {
    platform::SaveStore::SaveAsync("r", Counter{count, {}});
    Frames(1);
    ASSERT_TRUE(platform::SaveStore::Exists("r"));
    // The backend still holds no record, so the value can only come from what was committed and is
    // waiting to be written.
    EXPECT_EQ(platform::SaveStore::Load<Counter>("r")->count, count) << "read your writes";
  }
  EXPECT_FALSE(memory->Exists("r"));
  memory->Open();
  platform::SaveStore::Flush();
  EXPECT_EQ(memory->Writes(),
            (std::vector<std::string>{R"(r {"count":1,"history":[]})", R"(r {"count":3,"history":[]})"}))
      << "in commit order; the second had not begun when the third superseded it";
  EXPECT_EQ(memory->Raw("r"), R"({"count":3,"history":[]})");
  EXPECT_EQ(platform::SaveStore::Load<Counter>("r")->count, 3);
}

TEST_F(SaveStoreTest, EndingTheRuntimeWritesWhatWasCommitted) {
  memory->Close();
  platform::SaveStore::SaveAsync("r", Counter{5, {}});
  Frames(1);
  ASSERT_TRUE(memory->WaitForWrites(1));
  platform::SaveStore::SaveAsync("other", Counter{6, {}});
  Frames(1);  // queued behind the write in progress
  // The gate has to open before the runtime ends: the queued write of "other" cannot start while
  // the writer is held in the first one.
  memory->Open();
  runtime.reset();
  EXPECT_EQ(memory->Raw("r"), R"({"count":5,"history":[]})");
  EXPECT_EQ(memory->Raw("other"), R"({"count":6,"history":[]})");
}

TEST_F(SaveStoreTest, AFailedWriteIsLoggedAndLaterSavesGoOn) {
  memory->FailWrites("disk full");
  platform::SaveStore::SaveAsync("r", Counter{1, {}});
  // No frame runs in between: Flush commits the waiting snapshot itself and returns after the
  // write was tried, so the error is already in the log.
  platform::SaveStore::Flush();
  EXPECT_EQ(log.Tagged(), std::vector<std::string>{"error SaveStore: cannot write \"r\": disk full"});
  EXPECT_FALSE(platform::SaveStore::Exists("r")) << "reads no longer see a record that was not written";
  memory->FailWrites(std::nullopt);
  platform::SaveStore::SaveAsync("r", Counter{2, {}});
  Frames(1);
  EXPECT_EQ(platform::SaveStore::Load<Counter>("r")->count, 2);
}

class FileSaveBackendTest : public testing_support::PlatformFixture {
 protected:
  using Step = platform::FileSaveBackend::Step;
  void SetUp() override { platform::SaveStore::UseBackend(files); }
  std::filesystem::path Data() const { return folder.Path() / "data"; }
  // The record's identifier is its file name. Beside it, "r.tmp" is the file being written and
  // "r.bad" a record moved aside.
  std::filesystem::path RecordFile() const { return Data() / "r"; }
  static std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Declared before the backend, whose initializer calls Data() and so needs the folder to exist
  // already.
  testing_support::TempFolder folder;
  std::shared_ptr<platform::FileSaveBackend> files = std::make_shared<platform::FileSaveBackend>(Data());
};

TEST_F(FileSaveBackendTest, AFailedRenameLeavesThePreviousRecordWholeAndTheNextWriteClearsTheStaleFile) {
  platform::SaveStore::SaveAsync("r", Counter{1, {4, 5}});
  platform::SaveStore::Flush();
  // The hook is asked at each step: an errno value makes that step fail, and 0 lets it run. It is
  // set after Flush, when no write is in progress that could be calling it on the writer thread.
  files->fault = [](Step step, const std::filesystem::path&) { return step == Step::Rename ? EIO : 0; };
  platform::SaveStore::SaveAsync("r", Counter{2, {}});
  platform::SaveStore::Flush();
  EXPECT_EQ(log.Tagged(), std::vector<std::string>{"error SaveStore: cannot write \"r\": cannot replace " +
                                                   RecordFile().string() + ": Input/output error"});
  // The new content went into the temporary file and only the rename failed, so that file is left
  // over and "r" still has count 1.
  EXPECT_TRUE(std::filesystem::exists(Data() / "r.tmp"));
  files->fault = nullptr;

  // What a restarted app finds in the folder.
  RestartProcess();
  // A fresh backend on the same folder knows only what is on disk, so the load below cannot be
  // served from memory.
  platform::SaveStore::UseBackend(std::make_shared<platform::FileSaveBackend>(Data()));
  const auto record = platform::SaveStore::Load<Counter>("r");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->count, 1);
  EXPECT_EQ(record->history, (std::vector<int>{4, 5}));

  platform::SaveStore::SaveAsync("r", Counter{3, {}});
  platform::SaveStore::Flush();
  EXPECT_EQ(Text(RecordFile()), R"({"count":3,"history":[]})");
  EXPECT_FALSE(std::filesystem::exists(Data() / "r.tmp"));
}

TEST_F(FileSaveBackendTest, ALinkPlantedAsTheTemporaryFileIsReplacedNotFollowed) {
  const auto precious = folder.Path() / "precious";
  std::ofstream(precious) << "keep me";
  std::filesystem::create_directories(Data());
  // If the writer opened this name and followed the link, the record would overwrite the other
  // file.
  std::filesystem::create_symlink(precious, Data() / "r.tmp");
  platform::SaveStore::SaveAsync("r", Counter{1, {}});
  platform::SaveStore::Flush();
  EXPECT_EQ(Text(precious), "keep me");
  // symlink_status looks at the link itself. With plain status, a link renamed into place would
  // pass as the regular file it points to.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(RecordFile())));
  EXPECT_EQ(Text(RecordFile()), R"({"count":1,"history":[]})");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Data() / "r.tmp")));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FileSaveBackendTest, AFailedFolderSyncIsLogged) {
  // Only the folder's sync fails here. It is reported as a failed write of the record, with the
  // folder's path in place of the file's.
  files->fault = [](Step step, const std::filesystem::path&) { return step == Step::SyncFolder ? EIO : 0; };
  platform::SaveStore::SaveAsync("r", Counter{1, {}});
  platform::SaveStore::Flush();
  EXPECT_EQ(log.Tagged(), std::vector<std::string>{"error SaveStore: cannot write \"r\": cannot flush the folder " +
                                                   Data().string() + ": Input/output error"});
}

// The cases run in turn on one record, so each one's file replaces the previous one's aside.
TEST_F(FileSaveBackendTest, ARecordThatFailsToLoadIsMovedAsideBeforeTheDefaultsAreSavedOverIt) {
  // The object has 11 characters and the padding is the limit less 10, so the text is one byte too
  // long.
  const std::string tooLarge = R"({"count":2})" + std::string(platform::kMaxRecordBytes - 10, ' ');
  const auto bad = Data() / "r.bad";
  // Each row plants a record that cannot be loaded, then proves that its content survived under
  // "r.bad".
  struct Case {
    const char* label;
    std::function<void()> plant;
    std::function<void()> checkAside;
  } cases[] = {
      {"bad content", [&] { std::ofstream(RecordFile()) << R"({"count":"seven","history":[1]})"; },
       [&] { EXPECT_EQ(Text(bad), R"({"count":"seven","history":[1]})"); }},
      {"a folder in its place",
       [&] {
         // A folder with a file inside must take the place of the regular file left aside by the
         // row before, and the next row must replace this folder with a file again.
         std::filesystem::create_directory(RecordFile());
         std::ofstream(RecordFile() / "inside") << "x";
       },
       [&] { EXPECT_TRUE(std::filesystem::is_regular_file(bad / "inside")); }},
      {"above the size limit", [&] { std::ofstream(RecordFile()) << tooLarge; },
       [&] { EXPECT_EQ(std::filesystem::file_size(bad), tooLarge.size()); }},
      {"unreadable",
       [&] {
         std::ofstream(RecordFile()) << R"({"count":4})";
         std::filesystem::permissions(RecordFile(), std::filesystem::perms::none);
         // Where permissions do not stop a read (as root), the read fails as a denied open would.
         if (std::ifstream(RecordFile()).is_open())
           files->fault = [this](Step step, const std::filesystem::path& path) {
             // Only the open of the record itself is refused; other steps and paths go on as
             // usual.
             return step == Step::Open && path == RecordFile() ? EACCES : 0;
           };
       },
       [&] {
         // The file kept its lack of permissions when it was moved, so reading is allowed again
         // before its text is compared.
         std::filesystem::permissions(bad, std::filesystem::perms::owner_read);
         EXPECT_EQ(Text(bad), R"({"count":4})");
       }},
  };
  // The rows plant their files directly, before any save could have created the folder.
  std::filesystem::create_directories(Data());
  for (const auto& c : cases) {
    // Clears the defaults saved by the previous row, so that a folder can be planted under the
    // same name. In the first row there is nothing to remove, which is no error.
    std::filesystem::remove(RecordFile());
    c.plant();
    // A record that cannot be read still exists; only Load finds out what is wrong with it.
    ASSERT_TRUE(platform::SaveStore::Exists("r")) << c.label;
    try {
      platform::SaveStore::Load<Counter>("r");
      ADD_FAILURE() << c.label << ": loaded";
    } catch (const platform::SaveStoreError& e) {
      EXPECT_TRUE(std::string_view(e.what()).ends_with("; moved aside as \"r.bad\"")) << c.label << ": " << e.what();
    }
    // Lifted before the save below, so that the save runs without a planted failure.
    files->fault = nullptr;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(RecordFile()))) << c.label;
    c.checkAside();
    // What every caller does next.
    platform::SaveStore::SaveAsync("r", Counter{});
    platform::SaveStore::Flush();
    EXPECT_EQ(Text(RecordFile()), R"({"count":0,"history":[]})") << c.label;
  }
  // A failed load is thrown, not logged, so an empty log shows that the saves after it went
  // through.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FileSaveBackendTest, APathInTheNameIsRefused) {
  // A name that climbs out, one with a subfolder, an empty one and the parent folder itself. Each
  // refused save logs one line and Exists logs none, which makes four.
  for (const char* bad : {"../escape", "a/b", "", ".."}) {
    platform::SaveStore::SaveAsync(bad, Counter{});
    EXPECT_FALSE(platform::SaveStore::Exists(bad));
  }
  platform::SaveStore::Flush();
  EXPECT_EQ(log.Lines().size(), 4u);
  // This is where "../escape" would land if it were joined to the data folder.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "escape"));
}

}  // namespace
