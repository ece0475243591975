// Saved records list their fields once. A record declares
//   template <class Self, class Visit> static void VisitFields(Self& record, Visit& visit);
// calling visit("name", record.field) for each field in the order of its file; writing walks that
// list over a const record, reading over the record to fill, so no field is written and not read.
// WriteRecord and ReadRecord below are what the save store finds for such a record.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/data/JsonFields.h"

namespace platform {

namespace detail {
struct AnyField {
  template <class T>
  void operator()(std::string_view, T&) {}
};
}  // namespace detail

template <class R>
concept FieldListed = requires(R& record, const R& constRecord, detail::AnyField& visit) {
  R::VisitFields(record, visit);
  R::VisitFields(constRecord, visit);
};

// Each field with the writer's form of its type; a listed record nested in another is an object.
class FieldWriter {
 public:
  explicit FieldWriter(JsonFieldWriter& out) : out_(out) {}

  template <class T>
  void operator()(std::string_view name, const T& value) {
    if constexpr (FieldListed<T>) {
      out_.Write(name, Object(value));
    } else {
      out_.Write(name, value);
    }
  }
  template <FieldListed R>
  void operator()(std::string_view name, const std::vector<R>& records) {
    std::vector<JsonFieldWriter> objects;
    objects.reserve(records.size());
    for (const R& record : records) objects.push_back(Object(record));
    out_.Write(name, objects);
  }
  template <FieldListed R>
  void operator()(std::string_view name, const std::map<std::int32_t, R>& records) {
    std::map<std::int32_t, JsonFieldWriter> objects;
    for (const auto& [key, record] : records) objects.emplace(key, Object(record));
    out_.Write(name, objects);
  }
  // None is written as null.
  void operator()(std::string_view name, const std::shared_ptr<std::map<std::int32_t, bool>>& values) {
    out_.Write(name, values.get());
  }

  template <FieldListed R>
  static JsonFieldWriter Object(const R& record) {
    JsonFieldWriter object;
    FieldWriter writer(object);
    R::VisitFields(record, writer);
    return object;
  }

 private:
  JsonFieldWriter& out_;
};

// Each field as JsonFieldReader reads its type: an absent field leaves it as it was, one of another
// kind throws JsonFieldError naming it.
class FieldReader {
 public:
  explicit FieldReader(const JsonFieldReader& in) : in_(in) {}

  template <class T>
  void operator()(std::string_view name, T& target) {
    in_.Read(name, target);
  }
  // A present list replaces the record's own, each element read into a new record; a null list
  // counts as absent.
  template <FieldListed R>
  void operator()(std::string_view name, std::vector<R>& records) {
    if (!in_.Has(name) || in_.IsNull(name)) return;
    records.clear();
    for (const auto& object : in_.Objects(name)) records.push_back(Object<R>(object));
  }
  template <FieldListed R>
  void operator()(std::string_view name, std::map<std::int32_t, R>& records) {
    if (!in_.Has(name) || in_.IsNull(name)) return;
    records.clear();
    for (const auto& [key, object] : in_.ObjectMap(name)) records.emplace(key, Object<R>(object));
  }
  // Null reads as none; a present map replaces the record's own.
  void operator()(std::string_view name, std::shared_ptr<std::map<std::int32_t, bool>>& values) {
    if (in_.IsNull(name)) {
      values = nullptr;
    } else if (in_.Has(name)) {
      auto read = std::make_shared<std::map<std::int32_t, bool>>();
      in_.Read(name, *read);
      values = std::move(read);
    }
  }

  template <FieldListed R>
  static R Object(const JsonFieldReader& in) {
    R record;
    FieldReader reader(in);
    R::VisitFields(record, reader);
    return record;
  }

 private:
  const JsonFieldReader& in_;
};

template <FieldListed R>
void WriteRecord(JsonFieldWriter& out, const R& record) {
  FieldWriter writer(out);
  R::VisitFields(record, writer);
}

template <FieldListed R>
void ReadRecord(const JsonFieldReader& in, R& record) {
  FieldReader reader(in);
  R::VisitFields(record, reader);
}

}  // namespace platform
