/*
 * Turns typed values into members of an ordered JSON object and reads them back with checks of
 * kind and range. A writer owns one object that the Write calls fill and ToJson turns into text; a
 * writer nested in another is copied in, so later changes to it do not show there. A reader is a
 * pointer into a parsed document, shared with the readers made from it, plus the path its error
 * messages start with. Typed reads look a member up through Find: a missing one leaves the target
 * alone, one of the wrong kind ends in a JsonFieldError.
 */
#include "platform/data/JsonFields.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/data/JsonParse.h"

namespace platform {

using Json = nlohmann::ordered_json;

// Starting as an object matters: a default Json is null, so a writer with no fields would print
// null instead of {}.
struct JsonFieldWriter::Node {
  Json value = Json::object();
};

JsonFieldWriter::JsonFieldWriter() : node_(std::make_unique<Node>()) {}
JsonFieldWriter::~JsonFieldWriter() = default;
// Copies the whole tree, so two writers share no value. Declaring the copy operations leaves the
// class without moves: a std::move of a writer copies, and node_ is never null.
JsonFieldWriter::JsonFieldWriter(const JsonFieldWriter& other)
    : node_(std::make_unique<Node>(*other.node_)) {}
JsonFieldWriter& JsonFieldWriter::operator=(const JsonFieldWriter& other) {
  if (this != &other) *node_ = *other.node_;
  return *this;
}

// Indexing by name appends a new member, or replaces the value of one already there, which keeps
// its place in the order. The other overloads store the same way.
void JsonFieldWriter::Write(std::string_view name, bool value) { node_->value[std::string(name)] = value; }
void JsonFieldWriter::Write(std::string_view name, std::int32_t value) {
  node_->value[std::string(name)] = value;
}
void JsonFieldWriter::Write(std::string_view name, std::int64_t value) {
  node_->value[std::string(name)] = value;
}
void JsonFieldWriter::Write(std::string_view name, float value) {
  // Through the float's shortest decimal form, so 0.1f is written 0.1 rather than its double expansion.
  char buffer[32];
  // to_chars writes no terminator, so the digits are copied into a string before strtod reads
  // them.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  node_->value[std::string(name)] = std::strtod(std::string(buffer, end).c_str(), nullptr);
}
void JsonFieldWriter::Write(std::string_view name, std::string_view value) {
  node_->value[std::string(name)] = std::string(value);
}
void JsonFieldWriter::Write(std::string_view name, const std::vector<std::int32_t>& values) {
  node_->value[std::string(name)] = values;
}
void JsonFieldWriter::Write(std::string_view name, const std::map<std::int32_t, bool>* values) {
  if (values == nullptr) {
    WriteNull(name);
    return;
  }
  Json object = Json::object();
  // The map runs in ascending key order, so equal maps give equal text: keys 10 and -2 come out as
  // "-2", then "10".
  for (const auto& [key, value] : *values) object[std::to_string(key)] = value;
  node_->value[std::string(name)] = std::move(object);
}
void JsonFieldWriter::WriteNull(std::string_view name) { node_->value[std::string(name)] = nullptr; }
void JsonFieldWriter::Write(std::string_view name, const JsonFieldWriter& object) {
  node_->value[std::string(name)] = object.node_->value;
}
void JsonFieldWriter::Write(std::string_view name, const std::vector<JsonFieldWriter>& objects) {
  // Created as an array before the loop, so that no objects at all give [] rather than null.
  Json list = Json::array();
  for (const auto& o : objects) list.push_back(o.node_->value);
  node_->value[std::string(name)] = std::move(list);
}
void JsonFieldWriter::Write(std::string_view name, const std::map<std::int32_t, JsonFieldWriter>& objects) {
  Json object = Json::object();
  for (const auto& [key, value] : objects) object[std::to_string(key)] = value.node_->value;
  node_->value[std::string(name)] = std::move(object);
}

std::string JsonFieldWriter::ToJson() const {
  // Text that is not UTF-8 would make the library throw, and a save would fail for one bad byte.
  return node_->value.dump(-1, ' ', true, Json::error_handler_t::replace);
}

// `at` points inside `document`. Holding the shared pointer next to it keeps the target alive
// after the reader that parsed the text is gone, and constness keeps the tree from changing under
// it.
struct JsonFieldReader::Node {
  std::shared_ptr<const Json> document;
  const Json* at = nullptr;
};

namespace {

// A key counts only when the number uses up the whole text and fits 32 bits: "12" and "-7" pass,
// while "12a", "+5", " 3" and "2147483648" give none.
std::optional<std::int32_t> ParseKey(const std::string& text) {
  std::int32_t key = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return key;
}

// Converts without wrapping or rounding. The library stores parsed non-negative integers as
// unsigned and negative ones as signed, and is_number_integer is true of both, so the two kinds
// are told apart first. As a 32-bit integer -5 passes, 3000000000 gives none, and so does 1.0,
// which is a floating-point value to the library.
template <class Integer>
std::optional<Integer> AsInteger(const Json& value) {
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<Integer>::min() || v > std::numeric_limits<Integer>::max())
      return std::nullopt;
    return static_cast<Integer>(v);
  }
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    // Compared as unsigned, because 9223372036854775808 would turn negative as a signed 64-bit
    // value and slip under the maximum.
    if (v > static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())) return std::nullopt;
    return static_cast<Integer>(v);
  }
  return std::nullopt;
}

}  // namespace

JsonFieldReader::JsonFieldReader(std::shared_ptr<const Node> node, std::string where)
    : node_(std::move(node)), where_(std::move(where)) {}

JsonFieldReader JsonFieldReader::Parse(std::string_view text) {
  auto document = std::make_shared<Json>();
  std::string error;
  if (!ParseJsonText(text, *document, error)) throw JsonFieldError(error);
  // Texts such as 5 or [1] are valid JSON without named fields. A reader is made only over an
  // object; Object, Objects and ObjectMap check the same before they make one.
  if (!document->is_object()) throw JsonFieldError("not a JSON object");
  auto node = std::make_shared<Node>();
  // Moving the shared pointer afterwards does not move the Json it owns, so this address stays
  // right.
  node->at = document.get();
  node->document = std::move(document);
  return JsonFieldReader(std::move(node), "");
}

// Returns void so that the header need not name the JSON type; callers cast back to const Json*.
// Null means absent, while a member that holds null gives a pointer to a null value.
const void* JsonFieldReader::Find(std::string_view name) const {
  const auto it = node_->at->find(std::string(name));
  return it == node_->at->end() ? nullptr : &*it;
}

// where_ already ends in a dot for a nested reader, so the name is simply appended: "hp" in the
// second object of "units" is reported as "units[1].hp".
void JsonFieldReader::Fail(std::string_view name, std::string_view expected) const {
  throw JsonFieldError("field \"" + where_ + std::string(name) + "\": expected " + std::string(expected));
}

bool JsonFieldReader::Has(std::string_view name) const { return Find(name) != nullptr; }

// False for an absent field too; together with Has it tells absent, null and filled apart.
bool JsonFieldReader::IsNull(std::string_view name) const {
  const auto* value = static_cast<const Json*>(Find(name));
  return value != nullptr && value->is_null();
}

// Like the other Read overloads, this assigns the target last, so a throw leaves it unchanged.
// Kinds are not converted: 1 or "true" is no boolean.
void JsonFieldReader::Read(std::string_view name, bool& target) const {
  const auto* value = static_cast<const Json*>(Find(name));
  if (value == nullptr) return;
  if (!value->is_boolean()) Fail(name, "a boolean");
  target = value->get<bool>();
}

void JsonFieldReader::Read(std::string_view name, std::int32_t& target) const {
  const auto* value = static_cast<const Json*>(Find(name));
  if (value == nullptr) return;
  const auto v = AsInteger<std::int32_t>(*value);
  if (!v) Fail(name, "a 32-bit integer");
  target = *v;
}

void JsonFieldReader::Read(std::string_view name, std::int64_t& target) const {
  const auto* value = static_cast<const Json*>(Find(name));
  if (value == nullptr) return;
  const auto v = AsInteger<std::int64_t>(*value);
  if (!v) Fail(name, "a 64-bit integer");
  target = *v;
}

void JsonFieldReader::Read(std::string_view name, float& target) const {
  const auto* value = static_cast<const Json*>(Find(name));
  if (value == nullptr) return;
  // Integers are numbers as well, so 3 reads as 3.0f.
  if (!value->is_number()) Fail(name, "a number");
  target = static_cast<float>(value->get<double>());
}

void JsonFieldReader::Read(std::string_view name, std::string& target) const {
  const auto* value = static_cast<const Json*>(Find(name));
  if (value == nullptr) return;
  if (!value->is_string()) Fail(name, "a text");
  target = value->get<std::string>();
}

void JsonFieldReader::Read(std::string_view name, std::optional<std::string>& target) const {
  const auto* value = static_cast<const Json*>(Find(name));
  if (value == nullptr) return;
  if (value->is_null()) {
    target.reset();
    return;
  }
  if (!value->is_string()) Fail(name, "a text or null");
  target = value->get<std::string>();
}

void JsonFieldReader::Read(std::string_view name, std::vector<std::int32_t>& target) const {
  const auto* value = static_cast<const Json*>(Find(name));
  if (value == nullptr) return;
  if (!value->is_array()) Fail(name, "a list of 32-bit integers");
  // Collected apart from the target, so that a bad element halfway, as in [1, 2, "x"], throws with
  // the target still whole.
  std::vector<std::int32_t> read;
  read.reserve(value->size());
  for (const auto& element : *value) {
    const auto v = AsInteger<std::int32_t>(element);
    if (!v) Fail(name, "a list of 32-bit integers");
    read.push_back(*v);
  }
  target = std::move(read);
}

void JsonFieldReader::Read(std::string_view name, std::map<std::int32_t, bool>& target) const {
  const auto* value = static_cast<const Json*>(Find(name));
  if (value == nullptr) return;
  if (!value->is_object()) Fail(name, "an object of integer keys to booleans");
  std::map<std::int32_t, bool> read;
  for (const auto& [key, element] : value->items()) {
    const auto k = ParseKey(key);
    if (!k || !element.is_boolean()) Fail(name, "an object of integer keys to booleans");
    // "1" and "01" parse to the same key; the later member wins.
    read[*k] = element.get<bool>();
  }
  target = std::move(read);
}

std::optional<JsonFieldReader> JsonFieldReader::Object(std::string_view name) const {
  const auto* value = static_cast<const Json*>(Find(name));
  if (value == nullptr || value->is_null()) return std::nullopt;
  if (!value->is_object()) Fail(name, "an object");
  // The child shares ownership of the document and may outlive this reader.
  auto node = std::make_shared<Node>(Node{node_->document, value});
  return JsonFieldReader(std::move(node), where_ + std::string(name) + ".");
}

// Null is an error here, unlike in Object; FieldReader tests IsNull before it calls.
std::vector<JsonFieldReader> JsonFieldReader::Objects(std::string_view name) const {
  const auto* value = static_cast<const Json*>(Find(name));
  if (value == nullptr) return {};
  if (!value->is_array()) Fail(name, "a list of objects");
  std::vector<JsonFieldReader> read;
  read.reserve(value->size());
  std::size_t index = 0;
  for (const auto& element : *value) {
    const std::string where = where_ + std::string(name) + "[" + std::to_string(index++) + "]";
    // Thrown directly rather than through Fail, so the message names the element, such as
    // "units[1]", and not just the list.
    if (!element.is_object()) throw JsonFieldError("field \"" + where + "\": expected an object");
    read.push_back(JsonFieldReader(std::make_shared<Node>(Node{node_->document, &element}), where + "."));
  }
  return read;
}

std::map<std::int32_t, JsonFieldReader> JsonFieldReader::ObjectMap(std::string_view name) const {
  const auto* value = static_cast<const Json*>(Find(name));
  if (value == nullptr) return {};
  if (!value->is_object()) Fail(name, "an object of integer keys to objects");
  std::map<std::int32_t, JsonFieldReader> read;
  for (const auto& [key, element] : value->items()) {
    const auto k = ParseKey(key);
    // Names the whole map in the error; the path with the key goes to the child readers only.
    if (!k || !element.is_object()) Fail(name, "an object of integer keys to objects");
    read.emplace(*k, JsonFieldReader(std::make_shared<Node>(Node{node_->document, &element}),
                                     where_ + std::string(name) + "." + key + "."));
  }
  return read;
}

// The ordered JSON type keeps members as they were inserted, where the library's default type
// would sort them by name.
std::vector<std::string> JsonFieldReader::Names() const {
  std::vector<std::string> names;
  names.reserve(node_->at->size());
  for (const auto& item : node_->at->items()) names.push_back(item.key());
  return names;
}

}  // namespace platform
