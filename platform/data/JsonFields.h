// Typed access to the fields of a JSON object: the one form in which saved records and data assets are
// written and read, so code outside the platform never touches a JSON library.
// Text is parsed through JsonParse.h, so a record or asset nested deeper than 64 levels of arrays
// and objects is refused like any unreadable text, before a value of it is built.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A field of the wrong kind, or text that is not a JSON object. The message names the field.
class JsonFieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds one JSON object, fields in the order they are written.
class JsonFieldWriter {
 public:
  JsonFieldWriter();
  ~JsonFieldWriter();
  JsonFieldWriter(const JsonFieldWriter& other);
  JsonFieldWriter& operator=(const JsonFieldWriter& other);

  void Write(std::string_view name, bool value);
  void Write(std::string_view name, std::int32_t value);
  void Write(std::string_view name, std::int64_t value);
  void Write(std::string_view name, float value);
  void Write(std::string_view name, std::string_view value);
  void Write(std::string_view name, const char* value) { Write(name, std::string_view(value)); }
  void Write(std::string_view name, const std::vector<std::int32_t>& values);
  // Keys become decimal member names; a null map is written as null.
  void Write(std::string_view name, const std::map<std::int32_t, bool>* values);
  void WriteNull(std::string_view name);
  void Write(std::string_view name, const JsonFieldWriter& object);
  void Write(std::string_view name, const std::vector<JsonFieldWriter>& objects);
  void Write(std::string_view name, const std::map<std::int32_t, JsonFieldWriter>& objects);

  // Compact, ASCII-only JSON. Bytes of a text that are not UTF-8 are written as U+FFFD.
  std::string ToJson() const;

 private:
  struct Node;
  std::unique_ptr<Node> node_;
};

// Reads the fields of one JSON object. An absent field leaves the target as it was (a record keeps
// its defaults); a field of another kind throws JsonFieldError naming it.
class JsonFieldReader {
 public:
  // Throws JsonFieldError when the text is not one JSON object, its message the reason: "not
  // valid JSON", "nested deeper than 64 levels" (the limits of JsonParse.h) or "not a JSON object".
  static JsonFieldReader Parse(std::string_view text);

  bool Has(std::string_view name) const;
  bool IsNull(std::string_view name) const;

  void Read(std::string_view name, bool& target) const;
  void Read(std::string_view name, std::int32_t& target) const;
  void Read(std::string_view name, std::int64_t& target) const;
  void Read(std::string_view name, float& target) const;
  void Read(std::string_view name, std::string& target) const;
  void Read(std::string_view name, std::vector<std::int32_t>& target) const;
  void Read(std::string_view name, std::map<std::int32_t, bool>& target) const;
  // A text or null field; null gives none.
  void Read(std::string_view name, std::optional<std::string>& target) const;

  // A nested object; none when absent or null.
  std::optional<JsonFieldReader> Object(std::string_view name) const;
  // A list of objects; empty when absent.
  std::vector<JsonFieldReader> Objects(std::string_view name) const;
  // An object whose member names are decimal keys and whose values are objects; empty when absent.
  std::map<std::int32_t, JsonFieldReader> ObjectMap(std::string_view name) const;
  // The names of this object's fields, in the order of the text.
  std::vector<std::string> Names() const;

  // Throws the error of a field that holds something other than `expected`, naming it by its path.
  [[noreturn]] void Fail(std::string_view name, std::string_view expected) const;

 private:
  struct Node;
  explicit JsonFieldReader(std::shared_ptr<const Node> node, std::string where);
  const void* Find(std::string_view name) const;

  std::shared_ptr<const Node> node_;
  std::string where_;  // the path of this object inside the document, for error messages
};

}  // namespace platform
