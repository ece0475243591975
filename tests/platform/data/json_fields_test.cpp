/*
 * Checks a JSON object writer and its reader against exact text and against each other. Fields go
 * in under a name and come out in writing order; the reader fills variables that the caller has
 * already set, and a field of the wrong kind throws an error that names its path. The later tests
 * cover broken text, bytes that are not UTF-8 and the order of names.
 */
#include <gtest/gtest.h>

#include "platform/data/JsonFields.h"

namespace {

using platform::JsonFieldError;
using platform::JsonFieldReader;
using platform::JsonFieldWriter;

TEST(JsonFieldsTest, EveryKindOfFieldRoundTripsInWritingOrder) {
  JsonFieldWriter item;
  item.Write("id", 5);
  item.Write("title", "caf\xc3\xa9");
  JsonFieldWriter out;
  out.Write("b", true);
  out.Write("i", std::int32_t{-3});
  out.Write("l", std::int64_t{637000000000000000});
  out.Write("f", 0.1f);
  out.Write("list", std::vector<std::int32_t>{3, 1, 3});
  // The map sorts its keys as integers, so -4 is written before 123, each as a quoted JSON name.
  const std::map<std::int32_t, bool> used{{123, true}, {-4, true}};
  out.Write("used", &used);
  // The cast gives the null pointer its map type. A null map is written as null, not as an empty
  // object.
  out.Write("none", static_cast<const std::map<std::int32_t, bool>*>(nullptr));
  out.Write("one", item);
  out.Write("many", std::vector<JsonFieldWriter>{item, item});
  out.Write("byKey", std::map<std::int32_t, JsonFieldWriter>{{7, item}});
  const std::string text = out.ToJson();
  EXPECT_EQ(text,
            R"({"b":true,"i":-3,"l":637000000000000000,"f":0.1,"list":[3,1,3],"used":{"-4":true,"123":true},)"
            R"("none":null,"one":{"id":5,"title":"caf\u00e9"},"many":[{"id":5,"title":"caf\u00e9"},)"
            R"({"id":5,"title":"caf\u00e9"}],"byKey":{"7":{"id":5,"title":"caf\u00e9"}}})");

  const auto in = JsonFieldReader::Parse(text);
  bool b = false;
  std::int32_t i = 0;
  std::int64_t l = 0;
  float f = 0;
  std::vector<std::int32_t> list;
  std::map<std::int32_t, bool> readUsed;
  in.Read("b", b);
  in.Read("i", i);
  in.Read("l", l);
  in.Read("f", f);
  in.Read("list", list);
  in.Read("used", readUsed);
  EXPECT_TRUE(b);
  EXPECT_EQ(i, -3);
  EXPECT_EQ(l, 637000000000000000);
  EXPECT_EQ(f, 0.1f);
  EXPECT_EQ(list, (std::vector<std::int32_t>{3, 1, 3}));
  EXPECT_EQ(readUsed, used);
  EXPECT_TRUE(in.IsNull("none"));
  std::string title;
  in.Object("one")->Read("title", title);
  EXPECT_EQ(title, "caf\xc3\xa9");
  EXPECT_EQ(in.Objects("many").size(), 2u);
  EXPECT_EQ(in.ObjectMap("byKey").count(7), 1u);

  std::int32_t untouched = 42;
  // An absent field leaves the variable alone and throws nothing, so a caller sets its default
  // before reading.
  in.Read("absent", untouched);
  EXPECT_EQ(untouched, 42);
}

TEST(JsonFieldsTest, AFieldOfTheWrongKindNamesItsPath) {
  const auto in =
      JsonFieldReader::Parse(R"({"n":1.5,"m":{"x":"1"},"list":[{"ok":true},{"ok":3}],"k":{"a":true}})");
  std::int32_t n = 0;
  std::map<std::int32_t, bool> k;
  bool ok = false;
  // Turns the outcome into text: a call that does not throw gives "no error", which then fails the
  // comparison readably. An exception of another type is not caught here and fails the test.
  const auto message = [](const std::function<void()>& f) -> std::string {
    try {
      f();
    } catch (const JsonFieldError& e) {
      return e.what();
    }
    return "no error";
  };
  EXPECT_EQ(message([&] { in.Read("n", n); }), "field \"n\": expected a 32-bit integer");
  EXPECT_EQ(message([&] { in.Read("k", k); }), "field \"k\": expected an object of integer keys to booleans");
  // The path grows with each step down: "list", then index 1, then "ok". Element 0 holds a real
  // boolean, so the index in the message matters.
  EXPECT_EQ(message([&] { in.Objects("list")[1].Read("ok", ok); }),
            "field \"list[1].ok\": expected a boolean");
  EXPECT_EQ(message([&] { in.Object("m")->Read("x", n); }), "field \"m.x\": expected a 32-bit integer");
  EXPECT_EQ(message([&] { JsonFieldReader::Parse("[]"); }), "not a JSON object");
  EXPECT_EQ(message([&] { JsonFieldReader::Parse("{\"a\":"); }), "not valid JSON");
  // A NUL byte is never valid JSON; what follows it must not be ignored as if the text ended there.
  EXPECT_EQ(message([&] { JsonFieldReader::Parse(std::string("{\"a\":1}\0{junk", 13)); }), "not valid JSON");
}

TEST(JsonFieldsTest, TextThatIsNotUtf8IsWrittenWithReplacementCharactersRatherThanFailing) {
  JsonFieldWriter out;
  // 0xff can never start a UTF-8 sequence, and 0xc3 lacks the byte that should follow it, so each
  // becomes one U+FFFD.
  out.Write("name", "ok\xff\xc3");
  EXPECT_EQ(out.ToJson(), R"({"name":"ok\ufffd\ufffd"})");
}

TEST(JsonFieldsTest, NamesAreTheFieldsOfOneObjectInTheOrderOfTheText) {
  const auto in = JsonFieldReader::Parse(R"({"zeta":1,"alpha":{"inner":2,"first":3},"mid":[]})");
  // Sorted names would begin with "alpha". The names inside "alpha" belong to that object and do
  // not appear here.
  EXPECT_EQ(in.Names(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
  EXPECT_EQ(in.Object("alpha")->Names(), (std::vector<std::string>{"inner", "first"}));
  EXPECT_TRUE(JsonFieldReader::Parse("{}").Names().empty());
}

}  // namespace
