#include "platform/events/DueQueue.h"

#include <exception>
#include <string>

#include "platform/core/EngineLog.h"
#include "platform/core/TextError.h"

namespace platform {

void RunLoggingFailure(std::string_view what, void (*work)(void*), void* context) {
  try {
    work(context);
  } catch (const std::exception& e) {
    EngineLog::Error(std::string(what) + " failed: " + ErrorText(e));
  } catch (...) {
    EngineLog::Error(std::string(what) + " failed");
  }
}

}  // namespace platform
