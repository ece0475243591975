/*
 * Maps each log level to its switch; Assert and Exception have none, so they pass even with all
 * three off.
 */
#include "foundation/DLog.h"

bool DLog::CanLog(platform::LogType level) {
  switch (level) {
    case platform::LogType::Log:
      return enableLogInfo;
    case platform::LogType::Warning:
      return enableLogWarning;
    case platform::LogType::Error:
      return enableLogError;
    case platform::LogType::Assert:
    case platform::LogType::Exception:
      break;
  }
  return true;
}
