/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions. Valid text must survive the
 * round trip unchanged, while malformed input must turn into replacement characters rather than
 * fail or vanish. The JSON writer serves as a second reference for how bad bytes are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/data/Json.h"
#include "platform/data/Utf8.h"

using platform::Utf16FromUtf8;
using platform::Utf8FromUtf16;

namespace {

TEST(Utf8Test, ValidTextGoesToUtf16AndBackByteForByte) {
  // The explicit length keeps the NUL inside "a\0b". The last two texts probe the ends of the
  // ranges: U+FFFF takes three bytes and U+10FFFF four.
  for (const std::string& text : {std::string(""), std::string("plain \"q\" \\ \n\t"), std::string("a\0b", 3),
                                  std::string("\xc3\xa9\xe4\xb8\xad\xef\xbf\xbf"),
                                  std::string("\xf0\x9f\x98\x80"), std::string("\xf4\x8f\xbf\xbf")}) {
    EXPECT_EQ(Utf8FromUtf16(Utf16FromUtf8(text)), text);
  }
  EXPECT_EQ(Utf16FromUtf8("\xf0\x9f\x98\x80"), u"\U0001F600");
  EXPECT_EQ(Utf16FromUtf8(std::string("\0", 1)), std::u16string(1, u'\0'));
}

TEST(Utf8Test, BadBytesBecomeOneReplacementEachAsTheJsonWriterReadsThem) {
  // Each rejected byte counts separately: the cut-off pair e4 b8 gives two replacements, not one.
  // The first literal is split so that the hex escape does not swallow the b.
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"a\xff"
       "b",
       u"a\uFFFDb"},
      {"\xe4\xb8", u"\uFFFD\uFFFD"},                      // cut short
      {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
      {"\xc0\xaf", u"\uFFFD\uFFFD"},                      // overlong
      {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\x80\xc3\xa9", u"\uFFFD\u00e9"},                  // a stray continuation, then valid text
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
    // What the Java side gets, written as JSON, is what the JSON writer writes of the raw bytes.
    EXPECT_EQ(platform::WriteJsonString(Utf8FromUtf16(Utf16FromUtf8(c.utf8))),
              platform::WriteJsonString(c.utf8));
  }
}

TEST(Utf8Test, ALoneSurrogateFromUtf16BecomesAReplacement) {
  EXPECT_EQ(Utf8FromUtf16(u"a\xD83D"
                          "b"),
            "a\xef\xbf\xbd"
            "b");
  EXPECT_EQ(Utf8FromUtf16(std::u16string(1, static_cast<char16_t>(0xDE00))), "\xef\xbf\xbd");
  // In the opposite order these two halves would form U+1F600.
  EXPECT_EQ(Utf8FromUtf16(std::u16string{static_cast<char16_t>(0xDE00), static_cast<char16_t>(0xD83D)}),
            "\xef\xbf\xbd\xef\xbf\xbd")
      << "a low half before a high one pairs with nothing";
  EXPECT_EQ(Utf8FromUtf16(std::u16string{static_cast<char16_t>(0xD83D)}), "\xef\xbf\xbd") << "cut at the end";
}

}  // namespace
