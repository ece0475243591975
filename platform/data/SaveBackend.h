// Where saved records live: in memory for tests, or as files in a data folder, each replaced
// atomically so that an interrupted write leaves the previous record whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// No record is this large; a larger stored text is refused as unreadable, before it is read whole.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{8} << 20;

// A backend is used by one thread at a time (the save store serialises its calls), so an
// implementation needs no locking of its own.
class SaveBackend {
 public:
  virtual ~SaveBackend() = default;
  // Whether anything is stored under the name, readable or not.
  virtual bool Exists(std::string_view identifier) const = 0;
  // The stored text; none when nothing is stored. Throws std::runtime_error when it cannot be read,
  // or when it is larger than kMaxRecordBytes.
  virtual std::optional<std::string> Read(std::string_view identifier) const = 0;
  // Replaces the stored text whole. Throws std::runtime_error on failure, leaving the old text.
  virtual void Write(std::string_view identifier, std::string_view content) = 0;
  // Renames what is stored under the name to "<identifier>.bad", replacing an older one, and returns
  // that name; none when nothing is stored. Throws std::runtime_error on failure.
  virtual std::optional<std::string> MoveAside(std::string_view identifier) = 0;
  // Whether the store hands this backend's writes to its writer thread, or makes them itself at the
  // commit on the main thread (for a backend with no disk to wait for).
  virtual bool WritesOnWriterThread() const { return true; }
};

// Written at the commit, so a test that reads it after a frame finds what was saved; written on the
// writer thread when asked, for tests of that thread (its test hooks are safe to call meanwhile).
class MemorySaveBackend : public SaveBackend {
 public:
  explicit MemorySaveBackend(bool onWriterThread = false) : onWriterThread_(onWriterThread) {}
  bool Exists(std::string_view identifier) const override;
  std::optional<std::string> Read(std::string_view identifier) const override;
  void Write(std::string_view identifier, std::string_view content) override;
  std::optional<std::string> MoveAside(std::string_view identifier) override;
  bool WritesOnWriterThread() const override { return onWriterThread_; }

  // Test hooks: store raw text as if a file held it, or remove a record.
  void PutRaw(std::string_view identifier, std::string content);
  void Remove(std::string_view identifier);
  std::optional<std::string> Raw(std::string_view identifier) const;
  // While set, every write throws with this text.
  void FailWrites(std::optional<std::string> error);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> records_;
  std::optional<std::string> failWrites_;
  bool onWriterThread_;
};

// One file per identifier in `folder` (made when missing). A write removes a stale "<identifier>.tmp"
// left by a crash, creates that file afresh (never through a link planted under its name), flushes
// it to the disk, renames it over the record and flushes the folder; a failure of any step, the
// last included, is reported. Identifiers must be plain file names: an empty one, one with a path
// separator, or "." and ".." are refused.
class FileSaveBackend : public SaveBackend {
 public:
  explicit FileSaveBackend(std::filesystem::path folder);

  bool Exists(std::string_view identifier) const override;
  std::optional<std::string> Read(std::string_view identifier) const override;
  void Write(std::string_view identifier, std::string_view content) override;
  std::optional<std::string> MoveAside(std::string_view identifier) override;

  const std::filesystem::path& Folder() const { return folder_; }

  // The system calls a record's read and write are made of, for the fault seam below.
  enum class Step {
    Open,             // opening a record to read it
    Read,             // one read() of a record
    RemoveTemporary,  // unlinking a stale temporary file
    Create,           // creating the temporary file
    Write,            // one write() of the temporary file
    Sync,             // fsync() of the temporary file
    Close,            // closing it
    Rename,           // renaming it over the record, or the record aside
    RemoveBad,        // removing an older "<identifier>.bad" that a rename cannot replace
    SyncFolder,       // fsync() of the folder after a rename
  };
  // Test seam: called before each step with the file it is about; a non-zero errno makes the step
  // fail as if its system call had, 0 lets it run. Set it only while no write is in flight.
  std::function<int(Step, const std::filesystem::path&)> fault;

 private:
  std::filesystem::path PathOf(std::string_view identifier) const;
  // Runs the seam for the step: true when the step is to fail, with errno set.
  bool Fails(Step step, const std::filesystem::path& path) const;
  void WriteTemporary(const std::filesystem::path& path, std::string_view content) const;
  void SyncFolder() const;
  std::filesystem::path folder_;
};

}  // namespace platform
