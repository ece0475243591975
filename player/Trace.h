// The player's trace: every observable effect as one line, prefixed with the frame and simulated time.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace player {

// The kinds of line a person may pick to follow (--trace); `dump` lines answer a command and always
// show, as do the player's own error lines (Trace::PlayerError).
inline constexpr std::array<std::string_view, 10> kTraceKinds{"log", "warn",  "error",  "android", "save",
                                                              "ui",  "audio", "camera", "web",     "native"};

// The kinds of a comma list ("ui,audio"), each one of kTraceKinds; none when any is not.
std::optional<std::vector<std::string>> ParseTraceKinds(std::string_view list);

class Trace {
 public:
  explicit Trace(std::ostream& out);
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // "[f 12 t 0.400] KIND TEXT", TEXT written through EscapeTraceText.
  void Line(std::string_view kind, std::string_view text);
  // The player's own error (a command that failed, a script it cannot open) as an `error` line,
  // written whatever the kinds shown: a run that stops must always say why.
  void PlayerError(std::string_view text);
  void Flush() { out_.flush(); }
  // From now on only lines of these kinds of kTraceKinds are written; empty: all of them.
  void ShowOnly(const std::vector<std::string>& kinds);

 private:
  bool Shown(std::string_view kind) const;
  void Write(std::string_view kind, std::string_view text);

  std::ostream& out_;
  int logSink_;
  std::array<bool, kTraceKinds.size()> hidden_{};
};

// A text as a trace line holds it: valid UTF-8 with no control character, from which the text comes
// back byte for byte. A backslash is written "\\", a line feed "\n", a carriage return "\r", a tab
// "\t"; every other control character (U+0000 to U+001F, U+007F to U+009F) and every byte that is
// not part of valid UTF-8 is written byte by byte as "\x" and two lower-case hex digits.
std::string EscapeTraceText(std::string_view text);
// The text that EscapeTraceText wrote; none when a backslash starts none of the escapes above.
std::optional<std::string> UnescapeTraceText(std::string_view escaped);

}  // namespace player
