#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "NestedJson.h"
#include "platform/data/Json.h"
#include "platform/data/JsonFields.h"
#include "platform/data/JsonParse.h"

namespace {

using testing_support::NestedArrays;

TEST(JsonLimitsTest, NestingIsCountedOutsideStringsOnly) {
  const struct {
    const char* text;
    bool within3;
  } cases[] = {
      {"[[[]]]", true},
      {"[[[[]]]]", false},
      {"[[],[],[[]]]", true},
      {R"({"a":[{}]})", true},
      {R"({"a":[{"b":[]}]})", false},
      {R"(["[[[[{{{{"])", true},
      {R"(["\"[[[["])", true},     // an escaped quote does not end the string
      {R"(["\\"[[[]]]])", false},  // an escaped backslash does not escape the quote after it
      {R"(["\u005b[[["])", true},  // an escaped bracket is text
      {"]][[[[]]]]", false},       // stray closers do not make room for deeper openers
      {"[[[ \"", true},            // a string left open
  };
  for (const auto& c : cases) EXPECT_EQ(platform::NestsWithin(c.text, 3), c.within3) << c.text;
}

// The readers of outside text take 64 levels and refuse 65 or more, wherever the deep value sits;
// 100,000 levels in the first member is the text that once overran the stack.
TEST(JsonLimitsTest, ReadersTake64LevelsAndRefuseDeeper) {
  const struct {
    std::size_t depth;  // of the whole document, the object around the value counted
    bool read;
  } cases[] = {{2, true}, {64, true}, {65, false}, {100'000, false}};
  for (const auto& c : cases) {
    const std::string deep = NestedArrays(c.depth - 1);
    for (const std::string& text :
         {"{\"a\":" + deep + ",\"b\":1,\"c\":2,\"d\":3}", "{\"b\":1,\"c\":2,\"d\":3,\"a\":" + deep + "}"}) {
      const auto shown = text.substr(0, 24) + " depth " + std::to_string(c.depth);
      EXPECT_EQ(platform::ParseJson(text).has_value(), c.read) << shown;
      std::string error = "read";
      try {
        std::int32_t d = 0;
        platform::JsonFieldReader::Parse(text).Read("d", d);
        EXPECT_EQ(d, 3) << shown;
      } catch (const platform::JsonFieldError& e) {
        error = e.what();
      }
      EXPECT_EQ(error, c.read ? "read" : "nested deeper than 64 levels") << shown;
    }
  }
  EXPECT_TRUE(platform::ParseJson(NestedArrays(64)));
  EXPECT_FALSE(platform::ParseJson(NestedArrays(65)));
}

TEST(JsonLimitsTest, ARefusedTextLeavesTheDocumentAsItWasAndSaysWhy) {
  nlohmann::ordered_json document = {{"kept", true}};
  std::string error;
  EXPECT_FALSE(platform::ParseJsonText(NestedArrays(65), document, error));
  EXPECT_EQ(error, "nested deeper than 64 levels");
  EXPECT_FALSE(platform::ParseJsonText(std::string("{}\0{", 4), document, error));
  EXPECT_EQ(error, "not valid JSON");
  EXPECT_FALSE(platform::ParseJsonText("{\"a\":", document, error));
  EXPECT_EQ(error, "not valid JSON");
  EXPECT_EQ(document.dump(), R"({"kept":true})");
  EXPECT_TRUE(platform::ParseJsonText(" [1, \"[[\"] ", document, error));
  EXPECT_EQ(document.dump(), R"([1,"[["])");
}

TEST(JsonLimitsTest, AnErrorNamesTheLineAndByteColumnWhereTheTextStopsBeingJson) {
  const struct {
    std::string text;
    std::string described;
  } cases[] = {
      {"{\n  \"a\": tru,\n}", "not valid JSON at line 2, column 11"},
      {"{\"a\": 1,\n\n   \"b\" 2}", "not valid JSON at line 3, column 8"},
      {"[1, 2", "not valid JSON at line 1, column 6"},
      {"", "not valid JSON at line 1, column 1"},
      {std::string("{}\n\0", 4), "not valid JSON at line 2, column 1"},
      {"[1] x", "not valid JSON at line 1, column 5"},
  };
  for (const auto& c : cases) {
    nlohmann::json document;
    std::string error;
    ASSERT_FALSE(platform::ParseJsonText(c.text, document, error)) << c.text;
    EXPECT_EQ(platform::WithJsonErrorPlace(c.text, error), c.described) << c.text;
  }
  EXPECT_EQ(platform::WithJsonErrorPlace(NestedArrays(65), "nested deeper than 64 levels"),
            "nested deeper than 64 levels");
}

}  // namespace
