// JSON texts nested to a chosen depth, for the readers' nesting limit.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

// `levels` arrays, each the only element of the one around it: "[[]]" for 2.
inline std::string NestedArrays(std::size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

enum class Member { First, Last };

// The JSON object `object` (compacted) with the value of its first or last member replaced by the
// text `value`, as it is.
inline std::string WithMemberValue(const std::string& object, Member member, const std::string& value) {
  auto edited = nlohmann::ordered_json::parse(object);
  const std::string key = member == Member::First ? edited.begin().key() : (--edited.end()).key();
  constexpr const char* kMark = "\x01mark\x01";
  edited[key] = kMark;
  std::string text = edited.dump();
  const std::string quoted = "\"\\u0001mark\\u0001\"";
  text.replace(text.find(quoted), quoted.size(), value);
  return text;
}

}  // namespace testing_support
