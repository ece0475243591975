// The player's trace: every observable effect as one line, prefixed with the frame and simulated time.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace player {

class Trace {
 public:
  explicit Trace(std::ostream& out);
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // "[f 12 t 0.400] KIND TEXT"; line breaks inside TEXT are written as the two characters "\n",
  // carriage returns as "\r".
  void Line(std::string_view kind, std::string_view text);
  void Flush() { out_.flush(); }

 private:
  std::ostream& out_;
  int logSink_;
};

}  // namespace player
