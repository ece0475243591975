/*
 * Turns the script commands `callback`, `deeplink` and `answer` into calls on the current
 * runtime's Android side. RunBridgeCommand splits off the first word and picks a branch by it. The
 * callback and answer branches then check the method's name against the bridge's own lists before
 * they touch the AndroidSideDouble facility, while a deeplink goes straight to the application. An
 * AndroidCallError thrown by the double becomes the text of `error`, so a failed call ends the
 * command and not the script loop by exception.
 */
#include "player/BridgeCommands.h"

#include <vector>

#include "bridge/AndroidSideMethods.h"
#include "bridge/TavroConstants.h"
#include "bridge/TavroSdkHelper.h"
#include "platform/core/Runtime.h"
#include "platform/data/Json.h"
#include "platform/device/Android.h"
#include "platform/device/AndroidAnswersFile.h"
#include "platform/device/Application.h"
#include "player/AndroidSideDouble.h"
#include "player/CommandWords.h"

namespace player {
namespace {

// One parsed answer; without a key it is set for the method as a whole, with one through
// AnswerForKey.
struct ParsedAnswer {
  std::optional<std::string> key;
  platform::JavaValue value;
};

// A JSON value (a quoted text may hold blanks), or else one bare word taken as a text.
std::optional<platform::JavaValue> AnswerValue(std::string_view text) {
  // Text that parses as JSON is settled here, even when it holds no usable answer, so such text
  // never falls through to the bare word.
  if (platform::ParseJson(text)) return platform::ParseAnswerValue(text);
  if (text.empty() || text.find_first_of(kBlanks) != std::string_view::npos) return std::nullopt;
  return platform::JavaValue(std::string(text));
}

// "VALUE" or "KEY VALUE"; the whole text is tried as a value first.
std::optional<ParsedAnswer> ParseAnswer(std::string_view text) {
  // Trying the whole text first keeps a quoted text with blanks in one piece: `"a b"` is one
  // value, while `banner true` is no JSON and holds a blank, so it becomes key `banner` and value
  // true.
  if (auto value = AnswerValue(text)) return ParsedAnswer{std::nullopt, *value};
  // Without this stop `[1, 2]` would be split at its blank and accepted as key `[1,` with the text
  // `2]`.
  if (platform::ParseJson(text)) return std::nullopt;  // JSON of a kind no method answers
  const auto [key, valueText] = SplitWord(text);
  if (auto value = AnswerValue(valueText)) return ParsedAnswer{std::string(key), *value};
  return std::nullopt;
}

}  // namespace

bool RunBridgeCommand(std::string_view line, std::string& error) {
  const auto [command, rest] = SplitWord(line);
  if (command == "callback") {
    const auto [method, text] = SplitWord(rest);
    if (method.empty()) {
      error = "callback needs a method: " + std::string(line);
      return true;
    }
    if (!TavroSdk::TavroSdkHelper::HasCallback(method)) {
      error = "callback " + std::string(method) + ": " + TavroSdk::TavroConstants::SDK_OBJECT_NAME +
              " has no such method";
      return true;
    }
    std::optional<std::string> argument;
    // The text is passed on as written, quotes included; no text at all gives an empty optional,
    // not an empty string.
    if (!text.empty()) argument = std::string(text);
    try {
      platform::Runtime::Current().Facility<AndroidSideDouble>().SendCallback(
          TavroSdk::TavroConstants::SDK_OBJECT_NAME, std::string(method), argument);
    } catch (const platform::AndroidCallError& e) {
      error = "callback " + std::string(method) + " could not be sent: " + e.what();
    }
    return true;
  }
  if (command == "deeplink") {
    const auto words = Words(rest);
    if (words.size() != 1) {
      error = "deeplink needs one link: " + std::string(line);
      return true;
    }
    platform::Application::ActivateDeepLink(std::string(words[0]));
    return true;
  }
  if (command == "answer") {
    auto& sideDouble = platform::Runtime::Current().Facility<AndroidSideDouble>();
    // Checked before the words are parsed, so on the editor bridge even a malformed answer is told
    // about the bridge and not about its syntax.
    if (!sideDouble.callsAnswered) {
      error = "answer: the editor bridge answers every call itself; answers need --bridge android";
      return true;
    }
    const auto [method, valueText] = SplitWord(rest);
    // A bare `answer` has no method and takes the same usage error as a value that cannot be
    // parsed.
    const auto answer = method.empty() ? std::nullopt : ParseAnswer(valueText);
    if (!answer) {
      error = "answer needs METHOD [KEY] VALUE (true, false, a 32-bit integer, null or a text): " +
              std::string(line);
      return true;
    }
    // A misspelt method would take the answer and never be asked for it.
    if (!TavroSdk::IsAndroidSideMethod(method)) {
      error = "answer " + std::string(method) + ": no method of the Android side is named so";
      return true;
    }
    auto& side = sideDouble.Answers();
    try {
      if (answer->key) {
        side.AnswerForKey(std::string(method), *answer->key, answer->value);
      } else {
        side.Answer(std::string(method), answer->value);
      }
    } catch (const platform::AndroidCallError& e) {
      error = "answer " + std::string(method) + " could not be set: " + e.what();
    }
    return true;
  }
  return false;
}

}  // namespace player
