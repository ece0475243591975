#include "player/Trace.h"

#include <fmt/format.h>

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"

namespace player {

Trace::Trace(std::ostream& out)
    : out_(out), logSink_(platform::EngineLog::AddSink([this](const platform::LogLine& line) {
        Line(platform::TraceKind(line.type), line.text);
      })) {}

Trace::~Trace() { platform::EngineLog::RemoveSink(logSink_); }

void Trace::Line(std::string_view kind, std::string_view text) {
  std::int64_t frame = 0;
  double now = 0;
  if (platform::Runtime::HasCurrent()) {
    frame = platform::Runtime::Current().Frame();
    now = platform::Runtime::Current().Now();
  }
  out_ << fmt::format("[f {} t {:.3f}] {} {}\n", frame, now, kind, EscapeLineBreaks(text));
}

std::string EscapeLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace player
