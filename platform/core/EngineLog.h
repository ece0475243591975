// The engine's log: ordinary lines, warnings and errors, fanned out to the installed sinks.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The engine's log types, with the engine's numbering.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogLine {
  LogType type = LogType::Log;
  std::string text;
  const void* context = nullptr;
};

// Errors, asserts and exceptions are all written as errors; warnings as warnings; the rest as ordinary lines.
class EngineLog {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(std::string_view text, const void* context = nullptr);
  static void Warning(std::string_view text, const void* context = nullptr);
  static void Error(std::string_view text, const void* context = nullptr);
  static void Write(LogType type, std::string_view text, const void* context = nullptr);

  // Sinks receive every line in the order written. With no sink the line goes nowhere.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Keeps every line written while it lives; for tests.
class RecordingLogSink {
 public:
  RecordingLogSink();
  ~RecordingLogSink();
  RecordingLogSink(const RecordingLogSink&) = delete;
  RecordingLogSink& operator=(const RecordingLogSink&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  // The texts of the lines, each prefixed as the player's trace does: "log ", "warn " or "error ".
  std::vector<std::string> Tagged() const;
  std::vector<std::string> Texts() const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int id_;
};

// The trace word for a line's type: "log", "warn" or "error".
std::string_view TraceKind(LogType type);

}  // namespace platform
