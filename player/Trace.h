// The player's trace: every observable effect as one line, prefixed with the frame and simulated time.
#pragma once

#include <optional>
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

  // "[f 12 t 0.400] KIND TEXT", TEXT written through EscapeTraceText.
  void Line(std::string_view kind, std::string_view text);
  void Flush() { out_.flush(); }

 private:
  std::ostream& out_;
  int logSink_;
};

// A text as a trace line holds it: valid UTF-8 with no control character, from which the text comes
// back byte for byte. A backslash is written "\\", a line feed "\n", a carriage return "\r", a tab
// "\t"; every other control character (U+0000 to U+001F, U+007F to U+009F) and every byte that is
// not part of valid UTF-8 is written byte by byte as "\x" and two lower-case hex digits.
std::string EscapeTraceText(std::string_view text);
// The text that EscapeTraceText wrote; none when a backslash starts none of the escapes above.
std::optional<std::string> UnescapeTraceText(std::string_view escaped);

}  // namespace player
