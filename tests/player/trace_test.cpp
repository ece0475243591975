#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "player/Trace.h"

namespace {

using player::EscapeTraceText;
using player::UnescapeTraceText;

std::string DoubledBackslashes(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}

// A text that is valid UTF-8 with no control character is written as it is but for its backslashes,
// so escaping an escaped text only doubles them; any other byte would come out as an escape.
void ExpectCleanLine(const std::string& escaped, const std::string& from) {
  EXPECT_EQ(EscapeTraceText(escaped), DoubledBackslashes(escaped)) << "from " << testing::PrintToString(from);
}

TEST(TraceTest, EscapesAreATableThatComesBackByteForByte) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    std::string line;
  } cases[] = {
      {"plain words, {\"json\": [1]}", "plain words, {\"json\": [1]}"},
      {"", ""},
      {"two\nlines\r\n", "two\\nlines\\r\\n"},
      {"a\\nb", "a\\\\nb"},  // a backslash and an n, not a line break
      {"\\", "\\\\"},
      {"\\x41", "\\\\x41"},
      {"col\tumn", "col\\tumn"},
      {"12\0ab"s, "12\\x00ab"},
      {"\x1b[31m\x7f", "\\x1b[31m\\x7f"},
      {"\xc2\x85 \xc2\x9f", "\\xc2\\x85 \\xc2\\x9f"},  // U+0085 and U+009F are control characters
      {"caf\xc3\xa9 \xc2\xa0 \xe6\x97\xa5 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xc2\xa0 \xe6\x97\xa5 \xf0\x9f\x98\x80"},
      {"\xed\x9f\xbf \xee\x80\x80 \xf4\x8f\xbf\xbf", "\xed\x9f\xbf \xee\x80\x80 \xf4\x8f\xbf\xbf"},
      {"\xff\xfe", "\\xff\\xfe"},
      {"\x80", "\\x80"},                          // a continuation byte alone
      {"\xc0\xaf \xe0\x80\xaf", "\\xc0\\xaf \\xe0\\x80\\xaf"},  // overlong forms of "/"
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},          // a UTF-16 surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // above U+10FFFF
      {"\xe2\x82", "\\xe2\\x82"},                    // cut off at the end
      {"\xe2\x82" "A", "\\xe2\\x82A"},
      {"\xe2\xc3\xa9", "\\xe2\xc3\xa9"},            // a broken lead, then a whole sequence
  };
  for (const auto& c : cases) {
    const auto shown = testing::PrintToString(c.text);
    EXPECT_EQ(EscapeTraceText(c.text), c.line) << shown;
    EXPECT_EQ(UnescapeTraceText(c.line), c.text) << shown;
    ExpectCleanLine(EscapeTraceText(c.text), c.text);
  }
}

TEST(TraceTest, EveryByteStringComesBackAndEveryLineIsClean) {
  std::mt19937 random(8);
  // Bytes near the edges of the UTF-8 ranges, so short strings meet every kind of sequence.
  const unsigned char pool[] = {0x00, 0x09, 0x0a, 0x0d, 0x1f, 0x20, '\\', 'n', 'x', '0', 0x7e, 0x7f,
                                0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0, 0xc1, 0xc2, 0xdf, 0xe0, 0xe1,
                                0xec, 0xed, 0xee, 0xef, 0xf0, 0xf1, 0xf3, 0xf4, 0xf5, 0xff};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof pool - 1), length(0, 8);
  for (int i = 0; i < 256; ++i) {
    const std::string one(1, static_cast<char>(i));
    EXPECT_EQ(UnescapeTraceText(EscapeTraceText(one)), one) << i;
    ExpectCleanLine(EscapeTraceText(one), one);
  }
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) text += static_cast<char>(pool[pick(random)]);
    const std::string line = EscapeTraceText(text);
    ASSERT_EQ(UnescapeTraceText(line), text) << testing::PrintToString(text);
    ExpectCleanLine(line, text);
  }
}

TEST(TraceTest, AnEscapeTheTraceNeverWritesCannotBeRead) {
  for (const char* line : {"\\", "end\\", "\\q", "\\0", "\\x4", "\\xg0", "\\u0041"})
    EXPECT_EQ(UnescapeTraceText(line), std::nullopt) << line;
  EXPECT_EQ(UnescapeTraceText("\\x4A\\x4a"), "JJ");
}

TEST(TraceTest, ALineCarriesItsWholeTextWithTheFramePrefix) {
  std::ostringstream out;
  {
    player::Trace trace(out);
    trace.Line("log", std::string("a\0b\nc\\n", 7));
  }
  EXPECT_EQ(out.str(), "[f 0 t 0.000] log a\\x00b\\nc\\\\n\n");
}

}  // namespace
