#include "player/Trace.h"

#include <fmt/format.h>

#include <iterator>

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
  // Built in a buffer on the stack: a line of ordinary length is written without touching the heap.
  fmt::memory_buffer line;
  fmt::format_to(std::back_inserter(line), "[f {} t {:.3f}] {} ", frame, now, kind);
  for (const char c : text) {
    if (c == '\n') {
      line.append(std::string_view("\\n"));
    } else if (c == '\r') {
      line.append(std::string_view("\\r"));
    } else {
      line.push_back(c);
    }
  }
  line.push_back('\n');
  out_.write(line.data(), static_cast<std::streamsize>(line.size()));
}

}  // namespace player
