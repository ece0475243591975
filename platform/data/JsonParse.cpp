#include "platform/data/JsonParse.h"

#include <algorithm>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

template <class Document>
bool Parse(std::string_view text, Document& document, std::string& error) {
  if (text.find('\0') != std::string_view::npos) {
    error = kNotValidJson;
    return false;
  }
  // The scan runs first so that no value of a refused text is ever built.
  if (!NestsWithin(text)) {
    error = kNestedTooDeep;
    return false;
  }
  try {
    auto parsed = Document::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
      error = kNotValidJson;
      return false;
    }
    document = std::move(parsed);
    return true;
  } catch (const std::exception&) {
    error = kNotValidJson;
    return false;
  }
}

// Reads nothing into a document: it only keeps where the parser met its first error.
class ErrorPlace final : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::size_t offset = 0;  // bytes before the one the parser stopped at

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    offset = position > 0 ? position - 1 : 0;  // the parser counts the bytes it has read
    return false;
  }
};

}  // namespace

bool NestsWithin(std::string_view text, int limit) {
  // Up to the first error the parser meets, this scan follows the same strings and brackets it
  // does, so whatever part of a text the parser builds is never deeper than the scan found.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the string
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > limit) return false;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return true;
}

std::string WithJsonErrorPlace(std::string_view text, std::string_view reason) {
  if (reason != kNotValidJson) return std::string(reason);
  // Text the parse refused for its nesting never gets here, so the parser's walk stays shallow.
  ErrorPlace place;
  place.offset = text.find('\0');
  if (place.offset == std::string_view::npos) {
    try {
      nlohmann::json::sax_parse(text.begin(), text.end(), &place);
    } catch (const std::exception&) {
      return std::string(reason);
    }
  }
  const std::size_t offset = std::min(place.offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const auto line = std::count(before.begin(), before.end(), '\n') + 1;
  const auto lineStart = before.rfind('\n');
  const std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return std::string(reason) + " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool ParseJsonText(std::string_view text, nlohmann::json& document, std::string& error) {
  return Parse(text, document, error);
}

bool ParseJsonText(std::string_view text, nlohmann::ordered_json& document, std::string& error) {
  return Parse(text, document, error);
}

}  // namespace platform
