// Reads a whole file that comes from outside (a data asset, a translation table, an answers file)
// with a limit on its size, so a huge or endless file is refused without being read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// Far above any file of ours (the largest asset is a few tens of kilobytes), far below what would
// strain a phone's memory.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{8} * 1024 * 1024;

struct BoundedRead {
  enum class Outcome {
    Read,        // `text` holds the whole file
    CannotOpen,  // absent, a folder, or not ours to read
    TooLarge,    // above the limit: refused having read at most limit + 1 bytes
    Failed,      // opened, then a read error
  };
  Outcome outcome = Outcome::CannotOpen;
  std::string text;  // empty unless read
  std::size_t limit = kMaxDataFileBytes;

  bool Ok() const { return outcome == Outcome::Read; }
  // For error lines: "cannot be opened", "larger than 8388608 bytes", "cannot be read"; empty when read.
  std::string Problem() const;
};

// A file of at most `limit` bytes is read whole. A regular file whose size is above the limit is
// refused before a byte is read; anything else (a device, a pipe, a file growing meanwhile) is read
// in pieces and refused once the limit is passed, so memory stays within the limit and one piece.
BoundedRead ReadFileBounded(const std::filesystem::path& file, std::size_t limit = kMaxDataFileBytes);

}  // namespace platform
