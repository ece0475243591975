#include "platform/core/EngineLog.h"

#include <memory>
#include <utility>

namespace platform {
namespace {

struct SinkEntry {
  int id;
  EngineLog::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}

// What one line needs while its sinks run, kept from line to line so that writing a line does not
// touch the heap once lines and sink lists have reached their size. One per nesting depth (a sink
// may write a line), per thread.
struct WriteScratch {
  LogLine line;
  std::vector<SinkEntry> sinks;
};

LogType Normalise(LogType type) {
  switch (type) {
    case LogType::Warning:
    case LogType::Log:
      return type;
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception:
      break;
  }
  return LogType::Error;
}

}  // namespace

void EngineLog::Info(std::string_view text, const void* context) { Write(LogType::Log, text, context); }
void EngineLog::Warning(std::string_view text, const void* context) {
  Write(LogType::Warning, text, context);
}
void EngineLog::Error(std::string_view text, const void* context) { Write(LogType::Error, text, context); }

void EngineLog::Write(LogType type, std::string_view text, const void* context) {
  // A line nobody reads is not built.
  if (Sinks().empty()) return;
  thread_local std::vector<std::unique_ptr<WriteScratch>> scratches;
  thread_local std::size_t depth = 0;
  if (depth == scratches.size()) scratches.push_back(std::make_unique<WriteScratch>());
  WriteScratch& scratch = *scratches[depth];
  scratch.line.type = Normalise(type);
  scratch.line.text.assign(text);
  scratch.line.context = context;
  // A sink may add or remove sinks while it runs; only the sinks present at the start see this line.
  scratch.sinks.assign(Sinks().begin(), Sinks().end());
  struct Nesting {
    std::size_t& depth;
    WriteScratch& scratch;
    ~Nesting() {
      scratch.sinks.clear();
      --depth;
    }
  } nesting{++depth, scratch};
  for (const auto& entry : scratch.sinks) entry.sink(scratch.line);
}

int EngineLog::AddSink(Sink sink) {
  static int nextId = 0;
  Sinks().push_back({++nextId, std::move(sink)});
  return nextId;
}

void EngineLog::RemoveSink(int id) {
  auto& sinks = Sinks();
  std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

std::string_view TraceKind(LogType type) {
  switch (Normalise(type)) {
    case LogType::Warning:
      return "warn";
    case LogType::Log:
      return "log";
    default:
      return "error";
  }
}

RecordingLogSink::RecordingLogSink()
    : id_(EngineLog::AddSink([this](const LogLine& line) { lines_.push_back(line); })) {}

RecordingLogSink::~RecordingLogSink() { EngineLog::RemoveSink(id_); }

std::vector<std::string> RecordingLogSink::Tagged() const {
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const auto& line : lines_) out.push_back(std::string(TraceKind(line.type)) + " " + line.text);
  return out;
}

std::vector<std::string> RecordingLogSink::Texts() const {
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const auto& line : lines_) out.push_back(line.text);
  return out;
}

}  // namespace platform
