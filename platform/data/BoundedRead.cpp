#include "platform/data/BoundedRead.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace platform {

std::string BoundedRead::Problem() const {
  switch (outcome) {
    case Outcome::Read:
      return "";
    case Outcome::CannotOpen:
      return "cannot be opened";
    case Outcome::TooLarge:
      return "larger than " + std::to_string(limit) + " bytes";
    case Outcome::Failed:
      return "cannot be read";
  }
  return "";
}

BoundedRead ReadFileBounded(const std::filesystem::path& file, std::size_t limit) {
  BoundedRead result;
  result.limit = limit;
  std::error_code error;
  // A folder opens as a stream here and fails only at the first read.
  if (std::filesystem::is_directory(file, error)) return result;
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return result;

  // The size on disk settles the common case without a read. It is not trusted further: devices
  // report none, and a file may grow while it is read.
  std::uintmax_t size = 0;
  if (std::filesystem::is_regular_file(file, error)) {
    size = std::filesystem::file_size(file, error);
    if (error) size = 0;
  }
  if (size > limit) {
    result.outcome = BoundedRead::Outcome::TooLarge;
    return result;
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(size));

  std::array<char, std::size_t{64} * 1024> piece{};
  while (text.size() <= limit) {
    const std::size_t room = limit - text.size();
    const std::size_t wanted = room < piece.size() ? room + 1 : piece.size();  // one past the limit tells
    in.read(piece.data(), static_cast<std::streamsize>(wanted));
    text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
    if (in.eof()) break;
    if (!in) {
      result.outcome = BoundedRead::Outcome::Failed;
      return result;
    }
  }
  if (text.size() > limit) {
    result.outcome = BoundedRead::Outcome::TooLarge;
    return result;
  }
  result.outcome = BoundedRead::Outcome::Read;
  result.text = std::move(text);
  return result;
}

}  // namespace platform
