/*
 * Cuts command lines into trimmed words. TrimBlanks, SplitWord and Words return views into the
 * caller's text, so that text must outlive them; NameWords and Quoted build new strings, because
 * they drop or add characters.
 */
#include "player/CommandWords.h"

#include <tuple>

namespace player {

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  text = TrimBlanks(text);
  const auto end = text.find_first_of(kBlanks);
  if (end == std::string_view::npos) return {text, {}};
  return {text.substr(0, end), TrimBlanks(text.substr(end))};
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  // SplitWord trims both parts, so an empty word can only mean that nothing is left, and runs of
  // blanks yield no empty words.
  for (auto [word, rest] = SplitWord(text); !word.empty(); std::tie(word, rest) = SplitWord(rest))
    words.push_back(word);
  return words;
}

// A quote may open in the middle of a word: `"a b"/c d` gives `a b/c` and `d`.
std::optional<std::vector<std::string>> NameWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
      // Marks a word as begun even without characters, so `""` yields one empty word.
      inWord = true;
    } else if (!quoted && kBlanks.find(c) != std::string_view::npos) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // Quotes must pair up over the whole text, or the last word's end would be a guess.
  if (quoted) return std::nullopt;
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace player
