#include "player/TerminalPrompt.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

// The header of the line-editing library, after the C library's: it uses FILE without declaring it.
#include <editline/readline.h>

#include "player/StopSignals.h"

namespace player {
namespace {

constexpr const char* kPrompt = "> ";

// What the line-editing library's callback handed over since the last look; it takes a plain
// function, so the state lives here, for the one prompt a process runs at a time.
struct TypedLine {
  std::optional<std::string> text;
  bool endOfInput = false;
};
TypedLine g_typed;

extern "C" void TakeLine(char* line) {
  if (line == nullptr) {
    g_typed.endOfInput = true;
    return;
  }
  g_typed.text = line;
  std::free(line);  // NOLINT: the library hands over a line it allocated with malloc
}

// Installs the prompt for its lifetime and gives the terminal back as it found it.
class EditedInput {
 public:
  EditedInput() {
    rl_catch_signals = 0;  // the player's own handlers stop it in good order
    rl_outstream = stderr;
    using_history();
    Prompt();
  }
  ~EditedInput() { rl_callback_handler_remove(); }
  // A fresh prompt on its own line. The library goes back to reading whole lines once it has handed
  // one over, so each prompt installs the handler again, which also empties the line.
  static void Prompt() { rl_callback_handler_install(kPrompt, &TakeLine); }
  EditedInput(const EditedInput&) = delete;
  EditedInput& operator=(const EditedInput&) = delete;
};

// Moves what the trace wrote to `out` above the prompt: the prompt line is cleared first and drawn
// again, with what was typed so far, after the trace lines. `typing`: the prompt is on screen.
void ShowTrace(std::stringstream& trace, std::ostream& out, bool typing) {
  const std::string text = trace.str();
  if (text.empty()) return;
  trace.str({});
  trace.clear();
  if (typing) {
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
  }
  out << text << std::flush;
  if (typing) rl_forced_update_display();
}

enum class Input { None, Key, Gone };

// Waits for a keystroke until `due` (or a signal).
Input KeyBefore(std::chrono::steady_clock::time_point due) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
  pollfd input{STDIN_FILENO, POLLIN, 0};
  const int ready =
      poll(&input, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
  if (ready <= 0) return Input::None;
  if ((input.revents & POLLIN) != 0) return Input::Key;
  return Input::Gone;  // the terminal hung up
}

}  // namespace

ScriptRunner::Outcome RunTerminalPrompt(ScriptRunner& runner, std::stringstream& trace, std::ostream& out) {
  g_typed = {};
  ShowTrace(trace, out, false);
  EditedInput input;
  for (;;) {
    if (StopSignal() != 0) return ScriptRunner::Outcome::Stopped;
    const Input key = KeyBefore(runner.NextFrameDue());
    if (key == Input::Key) {
      rl_callback_read_char();
    } else if (key == Input::None) {
      if (runner.StepFrame()) ShowTrace(trace, out, true);
      continue;
    }
    if (g_typed.endOfInput || key == Input::Gone) {
      std::fputs("\n", stderr);
      return ScriptRunner::Outcome::Continue;
    }
    if (!g_typed.text) continue;
    const std::string line = std::move(*g_typed.text);
    g_typed.text.reset();
    if (line.find_first_not_of(" \t") != std::string::npos) add_history(line.c_str());
    // The command's lines come below the typed line, then the next prompt.
    const ScriptRunner::Outcome outcome = runner.RunLine(line);
    ShowTrace(trace, out, false);
    if (outcome == ScriptRunner::Outcome::Quit || outcome == ScriptRunner::Outcome::Stopped) return outcome;
    if (StopSignal() != 0) return ScriptRunner::Outcome::Stopped;
    EditedInput::Prompt();
  }
}

}  // namespace player
