// Command lines read straight from a descriptor (a pipe, a terminal, a file), in a wait that a stop
// signal ends at once, wherever it lands.
#pragma once

#include <optional>
#include <string>

namespace player {

class LineInput {
 public:
  // `owned`: the descriptor is closed with the reader; otherwise it stays the caller's.
  explicit LineInput(int fd, bool owned = false) : fd_(fd), owned_(owned) {}
  ~LineInput();
  LineInput(const LineInput&) = delete;
  LineInput& operator=(const LineInput&) = delete;

  // The next line, without its line feed (the last one may have none); none at the end of the input,
  // after a read error, or once a stop signal has come.
  std::optional<std::string> Next();

 private:
  // False once a stop signal has come; true when a read will not block.
  bool WaitUntilReadable() const;

  int fd_;
  bool owned_;
  std::string buffered_;  // read but not yet handed over
  bool ended_ = false;
};

}  // namespace player
