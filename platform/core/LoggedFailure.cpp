/*
 * Catches whatever a piece of work throws and turns it into one error line in the engine log.
 */
#include "platform/core/LoggedFailure.h"

#include <exception>

#include "platform/core/EngineLog.h"
#include "platform/core/TextError.h"

namespace platform {
namespace {

std::string FailedLine(const FailureName& name) {
  std::string line(name.what);
  if (name.owner != nullptr) line += " of " + *name.owner;
  return line + " failed";
}

}  // namespace

void RunLoggingFailure(const FailureName& name, void (*work)(void*), void* context) {
  try {
    work(context);
  } catch (const std::exception& e) {
    const std::string reason = name.reason == FailureReason::WholeMessage ? ErrorText(e) : e.what();
    EngineLog::Error(FailedLine(name) + ": " + reason);
  } catch (...) {
    // Such an exception carries no text to read, so the line stops at the name, as in "Load of
    // Shop failed".
    EngineLog::Error(FailedLine(name));
  }
}

}  // namespace platform
