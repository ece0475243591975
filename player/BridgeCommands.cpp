#include "player/BridgeCommands.h"

#include <vector>

#include "bridge/TavroConstants.h"
#include "platform/Android.h"
#include "platform/AndroidAnswersFile.h"
#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Runtime.h"

namespace player {
namespace {

constexpr std::string_view kBlanks = " \t\r";

// The first word of `text` and the text after it, both trimmed.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  text = text.substr(first);
  const auto end = text.find_first_of(kBlanks);
  if (end == std::string_view::npos) return {text, {}};
  std::string_view rest = text.substr(end);
  const auto restFirst = rest.find_first_not_of(kBlanks);
  if (restFirst == std::string_view::npos) return {text.substr(0, end), {}};
  rest = rest.substr(restFirst);
  return {text.substr(0, end), rest.substr(0, rest.find_last_not_of(kBlanks) + 1)};
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (auto [word, rest] = SplitWord(text); !word.empty(); std::tie(word, rest) = SplitWord(rest))
    words.push_back(word);
  return words;
}

std::optional<platform::JavaValue> AnswerValue(std::string_view word) {
  if (!platform::ParseJson(word)) return platform::JavaValue(std::string(word));
  return platform::ParseAnswerValue(word);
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
    std::optional<std::string> argument;
    if (!text.empty()) argument = std::string(text);
    platform::Runtime::Current().Facility<platform::AndroidSide>().Deliver(
        TavroSdk::TavroConstants::SDK_OBJECT_NAME, method, argument);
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
    const auto words = Words(rest);
    const auto value = words.size() == 2 || words.size() == 3 ? AnswerValue(words.back()) : std::nullopt;
    if (!value) {
      error = "answer needs METHOD [KEY] VALUE (true, false, a 32-bit integer, null or a text): " +
              std::string(line);
      return true;
    }
    auto& side = platform::Runtime::Current().Facility<platform::AndroidSide>();
    if (words.size() == 2) {
      side.Answer(std::string(words[0]), *value);
    } else {
      side.AnswerForKey(std::string(words[0]), std::string(words[1]), *value);
    }
    return true;
  }
  return false;
}

}  // namespace player
