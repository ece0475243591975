// The app's logging front end: three level switches, an optional line colour, and "Null" for a null object.
#pragma once

#include <string>

#include "foundation/LogToConsole.h"
#include "foundation/TextForm.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Math.h"

class DLog {
 public:
  // A line logged in this colour gets no colour tag.
  static inline platform::Color DEFAULT_COLOR{0, 0, 0, 0};
  static inline bool enableLogError = true;
  static inline bool enableLogInfo = true;
  static inline bool enableLogWarning = true;

  template <HasTextForm T>
  static void Log(const T& obj) {
    LogImpl(platform::LogType::Log, obj, DEFAULT_COLOR, nullptr);
  }

  template <HasTextForm T>
  static void Log(const T& obj, const platform::Color& color) {
    LogImpl(platform::LogType::Log, obj, color, nullptr);
  }

  template <HasTextForm T>
  static void LogError(const T& obj) {
    LogImpl(platform::LogType::Error, obj, DEFAULT_COLOR, nullptr);
  }

 private:
  static inline std::string STR_NULL = "Null";

  static bool CanLog(platform::LogType level);

  // The filter comes first so that a switched-off line costs no text building.
  template <class T>
  static void LogImpl(platform::LogType level, const T& obj, const platform::Color& color,
                      const void* context) {
    if (!CanLog(level)) return;
    if (IsNullObject(obj)) {
      ostrel::DisableLogging::LogToConsole::LogImpl(level, STR_NULL, color, context);
    } else {
      ostrel::DisableLogging::LogToConsole::LogImpl(level, TextForm(obj), color, context);
    }
  }
};
