/*
 * Stores records as named byte strings, either in a map behind a mutex or as one file each in a
 * folder. A file write fills a temporary file, flushes it, renames it over the record and flushes
 * the folder, so a reader finds the old content or the new, not a mixture. MoveAside takes a
 * record out of the way under its name plus .bad. The fault hook, asked through Fails, makes a
 * step fail with a chosen errno along the path a failing system call takes.
 */
#include "platform/data/SaveBackend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace platform {

bool MemorySaveBackend::Exists(std::string_view identifier) const {
  const std::lock_guard lock(mutex_);
  return records_.contains(identifier);
}

std::optional<std::string> MemorySaveBackend::Read(std::string_view identifier) const {
  const std::lock_guard lock(mutex_);
  const auto it = records_.find(identifier);
  if (it == records_.end()) return std::nullopt;
  // The same limit as for files. Content beyond it can still be looked at through Raw, which does
  // not check.
  if (it->second.size() > kMaxRecordBytes)
    throw std::runtime_error("larger than " + std::to_string(kMaxRecordBytes) + " bytes");
  return it->second;
}

void MemorySaveBackend::Write(std::string_view identifier, std::string_view content) {
  const std::lock_guard lock(mutex_);
  // Thrown before the map is touched, so a failed write keeps the earlier record.
  if (failWrites_) throw std::runtime_error(*failWrites_);
  records_.insert_or_assign(std::string(identifier), std::string(content));
}

std::optional<std::string> MemorySaveBackend::MoveAside(std::string_view identifier) {
  const std::lock_guard lock(mutex_);
  const auto it = records_.find(identifier);
  if (it == records_.end()) return std::nullopt;
  auto bad = std::string(identifier) + ".bad";
  // Taken out before the erase, which destroys the entry. An older .bad record is then replaced.
  auto content = std::move(it->second);
  records_.erase(it);
  records_.insert_or_assign(bad, std::move(content));
  return bad;
}

// Stores content even while FailWrites makes Write throw.
void MemorySaveBackend::PutRaw(std::string_view identifier, std::string content) {
  const std::lock_guard lock(mutex_);
  records_.insert_or_assign(std::string(identifier), std::move(content));
}

void MemorySaveBackend::Remove(std::string_view identifier) {
  const std::lock_guard lock(mutex_);
  const auto it = records_.find(identifier);
  if (it != records_.end()) records_.erase(it);
}

std::optional<std::string> MemorySaveBackend::Raw(std::string_view identifier) const {
  const std::lock_guard lock(mutex_);
  const auto it = records_.find(identifier);
  if (it == records_.end()) return std::nullopt;
  return it->second;
}

// Each later Write throws this text until none is set.
void MemorySaveBackend::FailWrites(std::optional<std::string> error) {
  const std::lock_guard lock(mutex_);
  failWrites_ = std::move(error);
}

namespace {

// Takes the reason from errno, set by the failed call or by Fails.
[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Closes a descriptor on every way out of a scope, keeping errno for the error being reported.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ < 0) return;
    const int saved = errno;
    ::close(fd_);
    errno = saved;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Gives the descriptor to the caller and leaves -1, so the destructor closes nothing.
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace

FileSaveBackend::FileSaveBackend(std::filesystem::path folder) : folder_(std::move(folder)) {
  std::error_code ec;
  // An error is not reported here: Write tries again, and if the folder still does not exist,
  // creating the temporary file fails and throws.
  std::filesystem::create_directories(folder_, ec);
}

// Turns a name into a path directly inside the folder. Names such as "a/b", ".." or an empty one
// throw, because they would lead elsewhere or to the folder itself; a NUL would cut the path short
// in the system calls.
std::filesystem::path FileSaveBackend::PathOf(std::string_view identifier) const {
  if (identifier.empty() || identifier == "." || identifier == ".." ||
      identifier.find_first_of("/\\") != std::string_view::npos ||
      identifier.find('\0') != std::string_view::npos)
    throw std::runtime_error("not a plain record name: \"" + std::string(identifier) + "\"");
  return folder_ / std::string(identifier);
}

// True means the step is to fail, with errno already set. Callers put it in front of the real
// call, which is then skipped; with no hook set, errno is left alone.
bool FileSaveBackend::Fails(Step step, const std::filesystem::path& path) const {
  if (!fault) return false;
  const int error = fault(step, path);
  if (error == 0) return false;
  errno = error;
  return true;
}

bool FileSaveBackend::Exists(std::string_view identifier) const {
  // Anything under the name counts, a folder or a dangling link included: its load then fails and
  // moves it aside, where taking it for absent would fail every save of the record for good.
  std::error_code ec;
  try {
    // The link itself is examined, not its target. An error other than not found also counts as
    // present.
    return std::filesystem::symlink_status(PathOf(identifier), ec).type() !=
           std::filesystem::file_type::not_found;
  } catch (const std::runtime_error&) {
    // PathOf refused the name, so no record can be stored under it.
    return false;
  }
}

std::optional<std::string> FileSaveBackend::Read(std::string_view identifier) const {
  const auto path = PathOf(identifier);
  const FileDescriptor fd(Fails(Step::Open, path) ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    // Only a missing file means no record; other failures throw, so that an unreadable record is
    // not taken for absent.
    if (errno == ENOENT) return std::nullopt;
    ThrowErrno("cannot open " + path.string());
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) ThrowErrno("cannot read " + path.string());
  // A folder can be opened for reading too. Kind and size are asked of the open descriptor, so
  // they belong to the very file read below.
  if (!S_ISREG(info.st_mode)) throw std::runtime_error("not a regular file: " + path.string());
  const auto tooLarge = [&path] {
    return std::runtime_error(path.string() + " is larger than " + std::to_string(kMaxRecordBytes) + " bytes");
  };
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxRecordBytes) throw tooLarge();
  // The file may grow after the check: read one byte past the limit at most, to see that it did.
  std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
  // The buffer has one byte more than the file had. For 10 bytes it holds 11: one read can bring
  // 10, and the next returns 0 without the buffer having to grow.
  std::size_t used = 0;
  for (;;) {
    // A full buffer means the file grew. It doubles up to the limit plus one byte, and filling
    // even that proves the record too large.
    if (used == text.size()) {
      if (text.size() > kMaxRecordBytes) throw tooLarge();
      text.resize(std::min(text.size() * 2, kMaxRecordBytes + 1));
    }
    const ssize_t n = Fails(Step::Read, path) ? -1 : ::read(fd.Get(), text.data() + used, text.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot read " + path.string());
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  if (used > kMaxRecordBytes) throw tooLarge();
  // Cuts off the unused tail, which would otherwise add NUL bytes to the record.
  text.resize(used);
  return text;
}

// Returns only once the content is written, flushed and closed. After a throw the temporary file
// may remain; the next write of the record removes it. Finding none to remove is the usual case,
// hence the exception for ENOENT.
void FileSaveBackend::WriteTemporary(const std::filesystem::path& path, std::string_view content) const {
  // A stale temporary file, or a link planted under its name, goes first; O_EXCL then refuses
  // anything that appears in its place, a link included, so the write never lands elsewhere.
  if ((Fails(Step::RemoveTemporary, path) || ::unlink(path.c_str()) != 0) && errno != ENOENT)
    ThrowErrno("cannot remove the stale " + path.string());
  FileDescriptor fd(Fails(Step::Create, path)
                        ? -1
                        : ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (fd.Get() < 0) ThrowErrno("cannot create " + path.string());
  std::size_t written = 0;
  // One call may take only part of the content, so each continues where the last stopped. Empty
  // content skips the loop and leaves an empty file.
  while (written < content.size()) {
    const ssize_t n = Fails(Step::Write, path)
                          ? -1
                          : ::write(fd.Get(), content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot write " + path.string());
    }
    written += static_cast<std::size_t>(n);
  }
  // Must come before the rename: otherwise a crash could leave the record's name on content that
  // never reached the disk.
  if (Fails(Step::Sync, path) || ::fsync(fd.Get()) != 0) ThrowErrno("cannot flush " + path.string());
  if (Fails(Step::Close, path)) ThrowErrno("cannot close " + path.string());
  // Closed by hand because close can report a late write error, which the destructor would drop.
  // Releasing first prevents a second close.
  if (::close(fd.Release()) != 0) ThrowErrno("cannot close " + path.string());
}

void FileSaveBackend::SyncFolder() const {
  // A rename reaches the disk only with the folder's entry; until then a crash may undo it.
  if (Fails(Step::SyncFolder, folder_)) ThrowErrno("cannot flush the folder " + folder_.string());
  const FileDescriptor dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) ThrowErrno("cannot flush the folder " + folder_.string());
}

void FileSaveBackend::Write(std::string_view identifier, std::string_view content) {
  const auto path = PathOf(identifier);
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // Placed in the same folder because rename cannot cross file systems.
  auto temporary = path;
  temporary += ".tmp";
  WriteTemporary(temporary, content);
  if (Fails(Step::Rename, path) || ::rename(temporary.c_str(), path.c_str()) != 0)
    ThrowErrno("cannot replace " + path.string());
  // A throw from here comes after the rename, so the new content is already in place though a
  // crash may undo it.
  SyncFolder();
}

std::optional<std::string> FileSaveBackend::MoveAside(std::string_view identifier) {
  const auto path = PathOf(identifier);
  auto bad = path;
  bad += ".bad";
  // Either way of failing leaves errno set for the checks below. An older .bad file is replaced by
  // the rename itself.
  const auto rename = [&] { return !Fails(Step::Rename, path) && ::rename(path.c_str(), bad.c_str()) == 0; };
  if (!rename()) {
    if (errno == ENOENT) return std::nullopt;
    // A file cannot replace a folder, nor a folder a file or a folder that is not empty.
    if (errno != EISDIR && errno != ENOTDIR && errno != ENOTEMPTY && errno != EEXIST)
      ThrowErrno("cannot rename " + path.string());
    std::error_code ec;
    // What blocks the name is removed with all it contains, then the rename is tried once more.
    if (Fails(Step::RemoveBad, bad)) ThrowErrno("cannot remove " + bad.string());
    std::filesystem::remove_all(bad, ec);
    if (ec) throw std::runtime_error("cannot remove " + bad.string() + ": " + ec.message());
    if (!rename()) ThrowErrno("cannot rename " + path.string());
  }
  SyncFolder();
  // The bare name, such as "save.bad", which the other calls accept as an identifier.
  return bad.filename().string();
}

}  // namespace platform
