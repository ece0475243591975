// Compact JSON for the Android side's payloads, and a reader that turns any text into a value or none.
// The reader parses through JsonParse.h: text nested deeper than 64 levels of arrays and objects
// gives none, before a value of it is built.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// Text keys to text-or-none values, kept in the order the entries were added.
using StringMap = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Writes the map as one JSON object with no white space, entries in insertion order; a null map
// and a none value are written as null. Keys and values are taken as UTF-8 and written per UTF-16
// code unit: \" \\ \b \f \n \r \t, units 32..126 as they are (the solidus too), every other unit
// as \u and four lower-case hex digits, so a character beyond U+FFFF becomes two escaped halves.
// The output is always ASCII. A byte that does not begin a well-formed UTF-8 sequence (stray
// continuation, overlong form, encoded surrogate, beyond U+10FFFF, cut short) is written as one
// \ufffd and decoding resumes at the next byte, so bad input never yields invalid JSON.
std::string WriteCompact(const StringMap* map);

// One text as a JSON string, quotes included, escaped by the same rules as WriteCompact.
std::string WriteJsonString(std::string_view text);

// One node of a parsed JSON document. Copies are cheap and share the document; a node taken
// from a member lookup keeps the whole document alive, so it outlives the value it came from.
class JsonValue {
 public:
  bool IsObject() const;
  bool IsString() const;
  bool IsNull() const;

  // The member called `key` of an object; none when this is not an object or has no such member.
  std::optional<JsonValue> Member(std::string_view key) const;

  // The text of a string node, as UTF-8; none for any other kind of node.
  std::optional<std::string> StringValue() const;

  // For readers that need more than the accessors above (the document stays read-only).
  const nlohmann::json& Raw() const { return *node_; }

 private:
  explicit JsonValue(std::shared_ptr<const nlohmann::json> node) : node_(std::move(node)) {}
  friend std::optional<JsonValue> ParseJson(std::string_view text);

  std::shared_ptr<const nlohmann::json> node_;
};

// Parses the whole text as one JSON value (surrounding white space allowed, nothing else after
// it). Invalid JSON, empty text, strings holding invalid UTF-8 and whatever JsonParse.h refuses
// (nesting deeper than 64 levels, a NUL byte) give none; nothing is thrown.
std::optional<JsonValue> ParseJson(std::string_view text);

}  // namespace platform
