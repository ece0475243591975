#include "platform/data/JsonParse.h"

#include <exception>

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

bool ParseJsonText(std::string_view text, nlohmann::json& document, std::string& error) {
  return Parse(text, document, error);
}

bool ParseJsonText(std::string_view text, nlohmann::ordered_json& document, std::string& error) {
  return Parse(text, document, error);
}

}  // namespace platform
