// The double of the Android side that the player's answers file, its `answer` and `callback`
// commands and its trace talk to: the stand-in, or the Java double on the embedded Java VM.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/device/Android.h"

namespace player {

// A per-runtime facility (Runtime::Facility<AndroidSideDouble>()). Unset, everything goes to the
// stand-in.
struct AndroidSideDouble {
  platform::AndroidAnswers* answers = nullptr;
  // The Android side sends a named callback, delivered now (the command counts as part of the
  // last frame); empty: the stand-in delivers it.
  std::function<void(const std::string& object, const std::string& method,
                     const std::optional<std::string>& text)>
      sendCallback;
  std::shared_ptr<void> keepAlive;  // what the two above point into
  // On the editor bridge the app makes no static call, so no answer of this side is ever read.
  bool callsAnswered = true;

  platform::AndroidAnswers& Answers();
  void SendCallback(const std::string& object, const std::string& method,
                    const std::optional<std::string>& text);
};

}  // namespace player
