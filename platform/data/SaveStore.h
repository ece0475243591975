// Saved records: one JSON object per identifier, loaded as a record, none or an error, and saved
// from a copy taken at the call; the commit is decided at the start of the next frame and a writer
// thread does the disk work, so the main thread never waits for the disk.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/data/JsonFields.h"
#include "platform/data/SaveBackend.h"

namespace platform {

// A stored record that cannot be read. Its text form starts with the class name, so a log line that
// writes the error whole says what failed.
class SaveStoreError : public std::runtime_error {
 public:
  explicit SaveStoreError(const std::string& detail) : std::runtime_error("SaveStoreError: " + detail) {}
};

// A record type R is saved through two functions found beside it:
//   void WriteRecord(JsonFieldWriter&, const R&);
//   void ReadRecord(const JsonFieldReader&, R&);   // may throw JsonFieldError
template <class R>
concept SavedRecord = std::default_initializable<R> &&
    requires(JsonFieldWriter& w, const JsonFieldReader& r, const R& in, R& out) {
  WriteRecord(w, in);
  ReadRecord(r, out);
};

// Rules:
// - SaveAsync encodes the record at the call and returns; nothing is visible until the commit.
// - The commit is decided in the save phase of the next frame step (or at Flush): the commit
//   listeners hear every save of the frame then, in call order, and of several saves of one
//   identifier only the last is written, since each holds the whole record.
// - One writer thread writes the committed records, one identifier's in commit order; a committed
//   record whose write has not begun when a newer one of its identifier is committed is dropped for
//   the newer one. Each write replaces the stored record whole (see SaveBackend). A backend with no
//   disk to wait for (memory, by default) is written at the commit instead, on the main thread.
// - Exists and Load read their writes: from the commit on they see the committed record, written
//   yet or not, without waiting for the disk. A read of the backend waits only for the backend
//   call in progress, if any.
// - Flush commits the pending saves and returns once everything committed is written. Destroying
//   the store writes what was committed; saves not yet committed are dropped.
// - A write the backend refuses is logged as an error line on the main thread, in the first save
//   phase or Flush after the writer reports it; later saves go on. Its frame depends on the disk;
//   every other effect of the store lands on a frame fixed by the calls.
// - Stored text "null" or an empty file is a stored none. Anything else that is not a readable
//   record (a file that cannot be read, one above kMaxRecordBytes, text that is not the record) is
//   an error: Load moves the stored file aside as "<identifier>.bad", replacing an older one, and
//   throws SaveStoreError saying so, so the defaults a caller saves next lose nothing.
// The store is a facility of the current runtime; its backend (memory by default) may outlive it,
// which is how a second launch reads what the first one wrote.
class SaveStore {
 public:
  SaveStore();
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  using CommitListener = std::function<void(const std::string& identifier, const std::string& content)>;

  // The current runtime's store.
  static SaveStore& Current();

  static bool Exists(std::string_view identifier) { return Current().ExistsImpl(identifier); }

  // The stored record, nullptr for a stored none; throws SaveStoreError for anything unreadable.
  template <SavedRecord R>
  static std::shared_ptr<R> Load(std::string_view identifier) {
    auto& store = Current();
    const auto text = store.ReadImpl(identifier);
    if (!text) return nullptr;
    try {
      const auto reader = JsonFieldReader::Parse(*text);
      auto record = std::make_shared<R>();
      ReadRecord(reader, *record);
      return record;
    } catch (const JsonFieldError& e) {
      store.Refuse(identifier, e.what());
    }
  }

  template <SavedRecord R>
  static void SaveAsync(std::string_view identifier, const R& record) {
    JsonFieldWriter writer;
    WriteRecord(writer, record);
    Current().Enqueue(std::string(identifier), writer.ToJson());
  }

  // Commits every pending save now and waits until the writer has written everything committed.
  static void Flush() { Current().FlushImpl(); }

  // Takes effect once what is committed is written to the backend in use.
  static void UseBackend(std::shared_ptr<SaveBackend> backend) { Current().SetBackend(std::move(backend)); }
  static SaveBackend& Backend() { return *Current().backend_; }

  // Called on the main thread at each commit, for every save committed, with its identifier and text.
  static void AddCommitListener(CommitListener listener) {
    Current().listeners_.push_back(std::move(listener));
  }

  // Saves called and not yet committed.
  static std::size_t PendingCount() { return Current().pending_.size(); }

 private:
  // A committed record the backend does not hold yet.
  struct Unwritten {
    std::shared_ptr<const std::string> content;
    std::uint64_t version = 0;
    bool queued = false;  // waits in queue_; false while its write runs
  };

  bool ExistsImpl(std::string_view identifier) const;
  std::optional<std::string> ReadImpl(std::string_view identifier);
  // Moves the unreadable stored record aside and throws the error saying where it went.
  [[noreturn]] void Refuse(std::string_view identifier, std::string_view reason);
  void Enqueue(std::string identifier, std::string content);
  void Commit();
  void FlushImpl();
  void SetBackend(std::shared_ptr<SaveBackend> backend);
  void WaitUntilWritten();
  void LogWriteFailures();
  void WriterLoop();
  // Makes the first queued write; `lock` (on mutex_) is released while the backend writes.
  void WriteNext(std::unique_lock<std::mutex>& lock);

  // Main thread only.
  std::vector<std::pair<std::string, std::string>> pending_;
  std::vector<CommitListener> listeners_;
  bool writerThread_ = false;  // the backend's WritesOnWriterThread()

  // Replaced by the main thread only, under backendMutex_; every call of it holds backendMutex_.
  std::shared_ptr<SaveBackend> backend_;
  mutable std::mutex backendMutex_;

  // Shared with the writer thread, under mutex_. Never held while backendMutex_ is taken.
  mutable std::mutex mutex_;
  std::condition_variable wakeWriter_;  // a write is queued, or the store ends
  std::condition_variable allWritten_;  // the queue is empty and no write runs
  std::map<std::string, Unwritten, std::less<>> unwritten_;
  std::deque<std::string> queue_;  // identifiers whose latest committed record waits, each once
  bool writing_ = false;
  bool ending_ = false;
  std::uint64_t lastVersion_ = 0;
  std::vector<std::string> failures_;
  std::atomic<bool> hasFailures_{false};  // lets an idle save phase skip the lock

  std::thread writer_;  // started at the first commit, joined by the destructor
};

}  // namespace platform
