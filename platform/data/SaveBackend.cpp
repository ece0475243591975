#include "platform/data/SaveBackend.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace platform {

bool MemorySaveBackend::Exists(std::string_view identifier) const { return records_.contains(identifier); }

std::optional<std::string> MemorySaveBackend::Read(std::string_view identifier) const {
  const auto it = records_.find(identifier);
  if (it == records_.end()) return std::nullopt;
  return it->second;
}

void MemorySaveBackend::Write(std::string_view identifier, std::string_view content) {
  if (failWrites_) throw std::runtime_error(*failWrites_);
  records_.insert_or_assign(std::string(identifier), std::string(content));
}

void MemorySaveBackend::PutRaw(std::string_view identifier, std::string content) {
  records_.insert_or_assign(std::string(identifier), std::move(content));
}

void MemorySaveBackend::Remove(std::string_view identifier) {
  const auto it = records_.find(identifier);
  if (it != records_.end()) records_.erase(it);
}

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Writes the whole text and forces it to the disk before the file is closed.
void WriteDurably(const std::filesystem::path& path, std::string_view content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowErrno("cannot create " + path.string());
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      ::close(fd);
      errno = saved;
      ThrowErrno("cannot write " + path.string());
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    ThrowErrno("cannot flush " + path.string());
  }
  if (::close(fd) != 0) ThrowErrno("cannot close " + path.string());
}

}  // namespace

FileSaveBackend::FileSaveBackend(std::filesystem::path folder) : folder_(std::move(folder)) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
}

std::filesystem::path FileSaveBackend::PathOf(std::string_view identifier) const {
  if (identifier.empty() || identifier == "." || identifier == ".." ||
      identifier.find_first_of("/\\") != std::string_view::npos ||
      identifier.find('\0') != std::string_view::npos)
    throw std::runtime_error("not a plain record name: \"" + std::string(identifier) + "\"");
  return folder_ / std::string(identifier);
}

bool FileSaveBackend::Exists(std::string_view identifier) const {
  std::error_code ec;
  try {
    return std::filesystem::is_regular_file(PathOf(identifier), ec);
  } catch (const std::runtime_error&) {
    return false;
  }
}

std::optional<std::string> FileSaveBackend::Read(std::string_view identifier) const {
  const auto path = PathOf(identifier);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read " + path.string());
  return text.str();
}

void FileSaveBackend::Write(std::string_view identifier, std::string_view content) {
  const auto path = PathOf(identifier);
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  auto temporary = path;
  temporary += ".tmp";
  WriteDurably(temporary, content);
  if (beforeRename) beforeRename(temporary);
  if (::rename(temporary.c_str(), path.c_str()) != 0) ThrowErrno("cannot replace " + path.string());
  // The rename itself reaches the disk only with the folder's entry.
  const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace platform
