#include "player/TerminalPrompt.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

// The header of the line-editing library, after the C library's: it uses FILE without declaring it.
#include <editline/readline.h>

#include "player/LineInput.h"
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

// Installs the prompt, drawn on `terminal`, for its lifetime and gives the terminal back as it found it.
class EditedInput {
 public:
  explicit EditedInput(std::FILE* terminal) {
    rl_catch_signals = 0;  // the player's own handlers stop it in good order
    rl_outstream = terminal;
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

// What `buffer` holds, taken out of it.
std::string Take(std::stringstream& buffer) {
  std::string text = buffer.str();
  buffer.str({});
  buffer.clear();
  return text;
}

// Where the prompt is drawn: standard error when it is the terminal, else the terminal itself, so
// that `2>log` or `2>&1 | tee log` leave the prompt working. None when the process has no terminal.
class PromptTerminal {
 public:
  PromptTerminal() : file_(isatty(STDERR_FILENO) != 0 ? stderr : std::fopen("/dev/tty", "we")) {}
  ~PromptTerminal() {
    if (file_ != nullptr && file_ != stderr) std::fclose(file_);
  }
  PromptTerminal(const PromptTerminal&) = delete;
  PromptTerminal& operator=(const PromptTerminal&) = delete;

  std::FILE* File() const { return file_; }
  void Write(const std::string& text) const {
    std::fputs(text.c_str(), file_);
    std::fflush(file_);
  }

 private:
  std::FILE* file_;
};

// Moves what the trace wrote to `out` above the prompt: the prompt line is cleared first and drawn
// again, with what was typed so far, after the trace lines. `typing`: the prompt is on screen.
void ShowTrace(std::stringstream& trace, std::ostream& out, const PromptTerminal& terminal, bool typing) {
  const std::string text = Take(trace);
  if (text.empty()) return;
  if (typing) terminal.Write("\r\x1b[K");
  out << text << std::flush;
  if (typing) rl_forced_update_display();
}

enum class Input { None, Key, Gone };

// Waits for a keystroke until `due`, or a stop signal.
Input KeyBefore(std::chrono::steady_clock::time_point due) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {StopSignalWakeFd(), POLLIN, 0}};
  const int ready =
      poll(watched, 2, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
  if (ready <= 0 || watched[1].revents != 0) return Input::None;
  if ((watched[0].revents & POLLIN) != 0) return Input::Key;
  return Input::Gone;  // the terminal hung up
}

// Sends the runner's messages to `messages` for its lifetime, then back where they went before.
class MessagesTo {
 public:
  MessagesTo(ScriptRunner& runner, std::ostream& messages) : runner_(runner), before_(runner.Messages()) {
    runner_.SetMessages(&messages);
  }
  ~MessagesTo() { runner_.SetMessages(before_); }
  MessagesTo(const MessagesTo&) = delete;
  MessagesTo& operator=(const MessagesTo&) = delete;

 private:
  ScriptRunner& runner_;
  std::ostream* before_;
};

// Without a terminal to draw a prompt on: each line read is run as it comes, and time runs only in
// the commands, but a mistake still prints its error line without ending the player.
ScriptRunner::Outcome RunPlainLines(ScriptRunner& runner, std::stringstream& trace, std::ostream& out) {
  LineInput lines(STDIN_FILENO);
  out << Take(trace) << std::flush;
  for (;;) {
    const std::optional<std::string> line = lines.Next();
    if (!line) return StopSignal() != 0 ? ScriptRunner::Outcome::Stopped : ScriptRunner::Outcome::Continue;
    const ScriptRunner::Outcome outcome = runner.RunLine(*line);
    out << Take(trace) << std::flush;
    if (outcome == ScriptRunner::Outcome::Quit || outcome == ScriptRunner::Outcome::Stopped) return outcome;
    if (StopSignal() != 0) return ScriptRunner::Outcome::Stopped;
  }
}

}  // namespace

ScriptRunner::Outcome RunTerminalPrompt(ScriptRunner& runner, std::stringstream& trace, std::ostream& out) {
  const PromptTerminal terminal;
  if (terminal.File() == nullptr) return RunPlainLines(runner, trace, out);
  // `help` writes on the prompt's terminal, so the trace stays as it is.
  std::stringstream messages;
  const MessagesTo messagesTo(runner, messages);
  g_typed = {};
  ShowTrace(trace, out, terminal, false);
  EditedInput input(terminal.File());
  for (;;) {
    if (StopSignal() != 0) return ScriptRunner::Outcome::Stopped;
    const Input key = KeyBefore(runner.NextFrameDue());
    if (key == Input::Key) {
      rl_callback_read_char();
    } else if (key == Input::None) {
      if (runner.StepFrame()) ShowTrace(trace, out, terminal, true);
      continue;
    }
    if (g_typed.endOfInput || key == Input::Gone) {
      terminal.Write("\n");
      return ScriptRunner::Outcome::Continue;
    }
    if (!g_typed.text) continue;
    const std::string line = std::move(*g_typed.text);
    g_typed.text.reset();
    if (line.find_first_not_of(" \t") != std::string::npos) add_history(line.c_str());
    // The command's lines come below the typed line, then the next prompt.
    const ScriptRunner::Outcome outcome = runner.RunLine(line);
    terminal.Write(Take(messages));
    ShowTrace(trace, out, terminal, false);
    if (outcome == ScriptRunner::Outcome::Quit || outcome == ScriptRunner::Outcome::Stopped) return outcome;
    if (StopSignal() != 0) return ScriptRunner::Outcome::Stopped;
    EditedInput::Prompt();
  }
}

}  // namespace player
