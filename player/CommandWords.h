// How the player splits a command line into words: blanks are spaces, tabs and carriage returns.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace player {

inline constexpr std::string_view kBlanks = " \t\r";

// `text` without the blanks around it.
std::string_view TrimBlanks(std::string_view text);
// The first word of `text` and the text after it, both trimmed; two empty views for a blank text.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text);
// Every word of `text`, in order.
std::vector<std::string_view> Words(std::string_view text);
// The same, for commands that name objects: a part in double quotes may hold blanks and is taken
// without its quotes ("Cell 2 to 3"/ModeCellItem1/openButton is one word). None when a quote is not
// closed.
std::optional<std::vector<std::string>> NameWords(std::string_view text);

// The number that is the whole of `word` (no sign for an unsigned type, no blanks, nothing after
// it); none when the word is anything else or out of the type's range.
template <class Number>
std::optional<Number> WholeNumber(std::string_view word) {
  Number value{};
  const char* const end = word.data() + word.size();
  const auto [stop, ec] = std::from_chars(word.data(), end, value);
  if (word.empty() || ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

// `text` in double quotes, with a backslash before each double quote and backslash inside it, as
// `dump` shows texts.
std::string Quoted(std::string_view text);

}  // namespace player
