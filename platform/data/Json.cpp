#include "platform/data/Json.h"

#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/data/JsonParse.h"

namespace platform {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

// Decodes the code point starting at `pos` and moves past it. Only the well-formed sequences of
// the UTF-8 definition are accepted; anything else costs exactly one byte and yields U+FFFD, so
// the caller always makes progress and a damaged sequence cannot swallow the valid text after it.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto byte_at = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[k]));
  };
  const std::uint32_t lead = byte_at(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }

  std::size_t length = 0;
  std::uint32_t code_point = 0;
  // Bounds of the second byte; they exclude overlong forms, surrogates and values past U+10FFFF.
  std::uint32_t second_min = 0x80;
  std::uint32_t second_max = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
    if (lead == 0xE0) second_min = 0xA0;
    if (lead == 0xED) second_max = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
    if (lead == 0xF0) second_min = 0x90;
    if (lead == 0xF4) second_max = 0x8F;
  } else {
    ++pos;
    return kReplacement;
  }

  if (text.size() - pos < length) {
    ++pos;
    return kReplacement;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const std::uint32_t next = byte_at(pos + k);
    const std::uint32_t min = k == 1 ? second_min : 0x80;
    const std::uint32_t max = k == 1 ? second_max : 0xBF;
    if (next < min || next > max) {
      ++pos;
      return kReplacement;
    }
    code_point = (code_point << 6) | (next & 0x3F);
  }
  pos += length;
  return code_point;
}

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
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t pos = 0; pos < text.size();) {
    const std::uint32_t code_point = DecodeUtf8(text, pos);
    if (code_point >= 0x10000) {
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

std::optional<JsonValue> JsonValue::Member(std::string_view key) const {
  if (!node_->is_object()) return std::nullopt;
  const auto it = node_->find(key);
  if (it == node_->end()) return std::nullopt;
  // Shares ownership of the whole document while pointing at the member.
  return JsonValue(std::shared_ptr<const nlohmann::json>(node_, &*it));
}

std::optional<std::string> JsonValue::StringValue() const {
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
