#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/data/Json.h"

using platform::ParseJson;
using platform::StringMap;
using platform::WriteCompact;

namespace {

StringMap One(std::string value) { return {{"k", std::move(value)}}; }

std::string Obj(const std::string& escaped) { return "{\"k\":\"" + escaped + "\"}"; }

// What a caller reading referral data would make of the text: the string "code", a null "code",
// or nothing at all.
std::string ReadCode(std::string_view text) {
  const auto doc = ParseJson(text);
  if (!doc || !doc->IsObject()) return "nothing";
  const auto code = doc->Member("code");
  if (!code) return "nothing";
  if (code->IsNull()) return "null";
  if (const auto s = code->StringValue()) return "string:" + *s;
  return "nothing";
}

std::string Utf8(std::uint32_t cp) {
  std::string out;
  const auto put = [&](std::uint32_t v) { out += static_cast<char>(static_cast<unsigned char>(v)); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6));
    put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    put(0xE0 | (cp >> 12));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18));
    put(0x80 | ((cp >> 12) & 0x3F));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace

TEST(JsonWriterTest, WritesCompactObjectsWithItsOwnEscaping) {
  struct Case {
    const char* name;
    std::optional<StringMap> map;  // none: write a null map
    std::string expected;
  } cases[] = {
      {"null map", std::nullopt, "null"},
      {"empty map", StringMap{}, "{}"},
      {"none value", StringMap{{"k", std::nullopt}}, "{\"k\":null}"},
      {"insertion order, not sorted", StringMap{{"b", "1"}, {"a", "2"}, {"c", std::nullopt}, {"a0", ""}},
       "{\"b\":\"1\",\"a\":\"2\",\"c\":null,\"a0\":\"\"}"},
      {"quote and backslash", One("say \"hi\" \\ bye"), Obj("say \\\"hi\\\" \\\\ bye")},
      {"named control escapes", One("\b\f\n\r\t"), Obj("\\b\\f\\n\\r\\t")},
      {"other controls", One(std::string("\0\x01\x0b\x1f", 4)), Obj("\\u0000\\u0001\\u000b\\u001f")},
      {"DEL", One("\x7f"), Obj("\\u007f")},
      {"printable ASCII kept, solidus too", One(" ~/'<>&"), Obj(" ~/'<>&")},
      {"two-byte and lower-case hex", One("\xc3\xa9\xc3\xbf"), Obj("\\u00e9\\u00ff")},
      {"three-byte up to U+FFFF", One("\xe2\x82\xac\xef\xbf\xbf"), Obj("\\u20ac\\uffff")},
      {"U+1F600 as surrogate halves", One("\xf0\x9f\x98\x80"), Obj("\\ud83d\\ude00")},
      {"first and last supplementary", One("\xf0\x90\x80\x80\xf4\x8f\xbf\xbf"),
       Obj("\\ud800\\udc00\\udbff\\udfff")},
      {"keys escaped like values", StringMap{{"a\"\xc3\xa9\n", "x"}}, "{\"a\\\"\\u00e9\\n\":\"x\"}"},
      // Invalid UTF-8: every byte that does not start a well-formed sequence becomes U+FFFD.
      {"stray continuation", One("a\x80z"), Obj("a\\ufffdz")},
      {"impossible bytes", One("\xfe\xff\xc0\xc1\xf5"), Obj("\\ufffd\\ufffd\\ufffd\\ufffd\\ufffd")},
      {"cut short at the end", One("\xc3"), Obj("\\ufffd")},
      {"cut short before ASCII", One("\xe2\x82x"), Obj("\\ufffd\\ufffdx")},
      {"truncated four-byte then valid", One("\xf0\x9f\x98\xc3\xa9"), Obj("\\ufffd\\ufffd\\ufffd\\u00e9")},
      {"overlong slash", One("\xc0\xaf"), Obj("\\ufffd\\ufffd")},
      {"overlong three-byte", One("\xe0\x80\xaf"), Obj("\\ufffd\\ufffd\\ufffd")},
      {"encoded surrogate", One("\xed\xa0\x80"), Obj("\\ufffd\\ufffd\\ufffd")},
      {"past U+10FFFF", One("\xf4\x90\x80\x80"), Obj("\\ufffd\\ufffd\\ufffd\\ufffd")},
      {"invalid in a key", StringMap{{"\xff", "x"}}, "{\"\\ufffd\":\"x\"}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = WriteCompact(c.map ? &*c.map : nullptr);
    EXPECT_EQ(out, c.expected);
    EXPECT_TRUE(ParseJson(out).has_value()) << "not valid JSON: " << out;
  }
}

// Every scalar value must survive a trip through the writer and an independent parser, and the
// output must be printable ASCII only; this catches off-by-one errors in decoding and in the
// surrogate split that a handful of examples would miss.
TEST(JsonWriterTest, EveryCodePointRoundTripsAsAscii) {
  std::string all;
  for (std::uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    all += Utf8(cp);
  }
  const StringMap map{{"k", all}};
  const std::string out = WriteCompact(&map);
  for (const char ch : out) ASSERT_TRUE(ch >= 32 && ch <= 126) << static_cast<int>(ch);

  const auto doc = ParseJson(out);
  ASSERT_TRUE(doc.has_value());
  const auto value = doc->Member("k");
  ASSERT_TRUE(value.has_value());
  EXPECT_TRUE(value->StringValue() == all);
}

TEST(JsonReaderTest, ReadsACodeMemberOrNothing) {
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {R"({"code":"CODE"})", "string:CODE"},
      {R"({"code":null})", "null"},
      {R"({"code":""})", "string:"},
      {" \n\t{ \"code\" : \"X\" , \"link\" : \"L\" }\r\n ", "string:X"},
      {R"({"code":"A\u00e9\ud83d\ude00\/"})", "string:A\xc3\xa9\xf0\x9f\x98\x80/"},
      // Present but not a string or null.
      {R"({"code":5})", "nothing"},
      {R"({"code":true})", "nothing"},
      {R"({"code":{}})", "nothing"},
      {R"({"code":["CODE"]})", "nothing"},
      // No top-level member "code".
      {R"({})", "nothing"},
      {R"({"Code":"X"})", "nothing"},
      {R"({"a":{"code":"X"}})", "nothing"},
      // Valid JSON, not an object.
      {"[]", "nothing"},
      {"null", "nothing"},
      {R"("code")", "nothing"},
      {"5", "nothing"},
      // Not JSON.
      {"", "nothing"},
      {"   ", "nothing"},
      {"not json", "nothing"},
      {R"({"code":"CODE")", "nothing"},
      {R"({"code":"CODE"} trailing)", "nothing"},
      {R"({'code':'CODE'})", "nothing"},
      {R"({"code":"CODE",})", "nothing"},
      {"{\"code\":\"a\nb\"}", "nothing"},                  // raw control character in a string
      {"{\"code\":\"\xff\"}", "nothing"},                  // invalid UTF-8 in a string
      {std::string("{\"code\":\"x\"}\0", 13), "nothing"},  // NUL after the value is still text after it
      {std::string("{\"code\":\"x\"}\0junk", 17), "nothing"},
      {std::string(100000, '['), "nothing"},
      {std::string(100000, '[') + std::string(100000, ']'), "nothing"},  // deep but valid
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    EXPECT_EQ(ReadCode(c.text), c.expected);
  }
}

TEST(JsonReaderTest, AccessorsOnTheWrongKindGiveNone) {
  const auto doc = ParseJson(R"(["x"])");
  ASSERT_TRUE(doc.has_value());
  EXPECT_FALSE(doc->IsObject());
  EXPECT_FALSE(doc->Member("x").has_value());
  EXPECT_FALSE(doc->StringValue().has_value());
  EXPECT_TRUE(doc->Raw().is_array());
}

// The member must keep the document alive after the parsed value it came from is gone.
TEST(JsonReaderTest, MemberOutlivesItsDocument) {
  std::optional<platform::JsonValue> code;
  {
    const auto doc = ParseJson(R"({"code":"a long enough code to live on the heap, not inline"})");
    ASSERT_TRUE(doc.has_value());
    code = doc->Member("code");
  }
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(code->StringValue(), "a long enough code to live on the heap, not inline");
}
