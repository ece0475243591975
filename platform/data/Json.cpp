/*
 * Writes text as ASCII JSON by hand and reads JSON through the library parser. Writing goes from
 * WriteCompact or WriteJsonString to AppendString, which decodes UTF-8, and on to AppendCodeUnit,
 * which escapes one UTF-16 unit. Reading starts at ParseJson, which puts the finished document
 * under shared ownership; each JsonValue taken from it points into that one read-only tree.
 */
#include "platform/data/Json.h"

#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/data/JsonParse.h"
#include "platform/data/Utf8.h"

namespace platform {

namespace {

void AppendCodeUnit(std::string& out, std::uint32_t unit) {
  switch (unit) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  if (unit >= 32 && unit <= 126) {
    out += static_cast<char>(unit);
    return;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  // Four digits from the highest down, so the unit must fit 16 bits: 0xE9 gives 00e9.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  // DecodeUtf8 moves pos forward itself, which is why the loop has no step.
  for (std::size_t pos = 0; pos < text.size();) {
    const std::uint32_t code_point = DecodeUtf8(text, pos);
    if (code_point >= 0x10000) {
      // U+1F600 leaves an offset of 0xF600: its upper ten bits give D83D and its lower ten DE00.
      const std::uint32_t offset = code_point - 0x10000;
      AppendCodeUnit(out, 0xD800 + (offset >> 10));
      AppendCodeUnit(out, 0xDC00 + (offset & 0x3FF));
    } else {
      AppendCodeUnit(out, code_point);
    }
  }
  out += '"';
}

}  // namespace

std::string WriteCompact(const StringMap* map) {
  // A null map differs from an empty one, which gives {}. A key that occurs twice is written
  // twice.
  if (map == nullptr) return "null";
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : *map) {
    if (!first) out += ',';
    first = false;
    AppendString(out, key);
    out += ':';
    if (value) {
      AppendString(out, *value);
    } else {
      out += "null";
    }
  }
  out += '}';
  return out;
}

std::string WriteJsonString(std::string_view text) {
  std::string out;
  AppendString(out, text);
  return out;
}

bool JsonValue::IsObject() const { return node_->is_object(); }

bool JsonValue::IsString() const { return node_->is_string(); }

bool JsonValue::IsNull() const { return node_->is_null(); }

// A member that is present but null gives a value whose IsNull is true, so it can be told from an
// absent one.
std::optional<JsonValue> JsonValue::Member(std::string_view key) const {
  if (!node_->is_object()) return std::nullopt;
  const auto it = node_->find(key);
  if (it == node_->end()) return std::nullopt;
  // Shares ownership of the whole document while pointing at the member.
  return JsonValue(std::shared_ptr<const nlohmann::json>(node_, &*it));
}

std::optional<std::string> JsonValue::StringValue() const {
  // Tested first because get_ref throws on a node of another kind.
  if (!node_->is_string()) return std::nullopt;
  return node_->get_ref<const std::string&>();
}

std::optional<JsonValue> ParseJson(std::string_view text) {
  nlohmann::json document;
  std::string error;
  if (!ParseJsonText(text, document, error)) return std::nullopt;
  return JsonValue(std::make_shared<const nlohmann::json>(std::move(document)));
}

}  // namespace platform
