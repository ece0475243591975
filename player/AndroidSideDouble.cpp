/*
 * Routes answers and callbacks to an installed double, or else to the current runtime's
 * AndroidSide. The two members are tested separately, so setting one does not redirect the other.
 */
#include "player/AndroidSideDouble.h"

#include "platform/core/Runtime.h"

namespace player {

platform::AndroidAnswers& AndroidSideDouble::Answers() {
  if (answers != nullptr) return *answers;
  return platform::Runtime::Current().Facility<platform::AndroidSide>();
}

void AndroidSideDouble::SendCallback(const std::string& object, const std::string& method,
                                     const std::optional<std::string>& text) {
  if (sendCallback) {
    sendCallback(object, method, text);
    return;
  }
  platform::Runtime::Current().Facility<platform::AndroidSide>().Deliver(object, method, text);
}

}  // namespace player
