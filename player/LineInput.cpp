#include "player/LineInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "player/StopSignals.h"

namespace player {

LineInput::~LineInput() {
  if (owned_) close(fd_);
}

std::optional<std::string> LineInput::Next() {
  for (;;) {
    if (const auto feed = buffered_.find('\n'); feed != std::string::npos) {
      std::string line = buffered_.substr(0, feed);
      buffered_.erase(0, feed + 1);
      return line;
    }
    if (ended_) {
      if (buffered_.empty()) return std::nullopt;
      return std::exchange(buffered_, {});
    }
    if (!WaitUntilReadable()) return std::nullopt;
    char chunk[4096];
    const ssize_t got = read(fd_, chunk, sizeof chunk);
    if (got > 0) {
      buffered_.append(chunk, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      ended_ = true;
    }
  }
}

bool LineInput::WaitUntilReadable() const {
  for (;;) {
    // The handler notes the signal before it writes to the wake pipe: a signal after this look
    // makes the pipe readable, so the poll below returns at once.
    if (StopSignal() != 0) return false;
    // A negative descriptor (no handlers installed) is left out of the poll.
    pollfd watched[2] = {{fd_, POLLIN, 0}, {StopSignalWakeFd(), POLLIN, 0}};
    const int ready = poll(watched, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return true;  // the read reports what is wrong
    if (watched[1].revents != 0) continue;
    if (watched[0].revents != 0) return true;  // a line, the end of the input, or a hang-up
  }
}

}  // namespace player
