/*
 * Compares the exact text TextForm gives for booleans, integers, strings, null and decimals, and
 * what IsNullObject takes for null. The static_asserts on HasTextForm work at build time instead,
 * so a type that is wrongly accepted stops the compile rather than failing a test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "foundation/TextForm.h"

namespace {

TEST(TextFormTest, BooleansIntegersAndTexts) {
  EXPECT_EQ(TextForm(true), "True");
  EXPECT_EQ(TextForm(false), "False");
  EXPECT_EQ(TextForm(0), "0");
  EXPECT_EQ(TextForm(-42), "-42");
  // The lowest 64-bit value has no positive counterpart in its type, so negating it before writing
  // digits would overflow.
  EXPECT_EQ(TextForm(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(TextForm(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(TextForm(std::uint8_t{255}), "255");  // a byte is a number, not a character
  EXPECT_EQ(TextForm(std::string("a b")), "a b");
  EXPECT_EQ(TextForm(std::string_view("view")), "view");
  EXPECT_EQ(TextForm("literal"), "literal");
  EXPECT_EQ(TextForm(""), "");
}

TEST(TextFormTest, NullObjectsReadNull) {
  const char* none = nullptr;
  EXPECT_EQ(TextForm(none), "Null");
  EXPECT_EQ(TextForm(nullptr), "Null");
  EXPECT_TRUE(IsNullObject(none));
  EXPECT_TRUE(IsNullObject(nullptr));
  EXPECT_FALSE(IsNullObject("x"));
  // Zero and an empty string are values, not nulls: TextForm(0) reads "0".
  EXPECT_FALSE(IsNullObject(0));
  EXPECT_FALSE(IsNullObject(std::string()));
}

TEST(TextFormTest, DecimalsUseTheShortestTextThatReadsBack) {
  EXPECT_EQ(TextForm(0.5f), "0.5");
  // Widened to double, 0.1f is about 0.100000001490116, so the float must be written at its own
  // precision to give "0.1".
  EXPECT_EQ(TextForm(0.1f), "0.1");
  EXPECT_EQ(TextForm(0.1), "0.1");
  EXPECT_EQ(TextForm(-2.25), "-2.25");
  EXPECT_EQ(TextForm(3.0f), "3");
}

struct Opaque {};
enum Unscoped { kFirst };

// Checked when this file compiles: none of these may be taken for a boolean (and read "True").
static_assert(!HasTextForm<const Opaque*>);
static_assert(!HasTextForm<int*>);
static_assert(!HasTextForm<char>);
static_assert(!HasTextForm<Unscoped>);
static_assert(HasTextForm<const char*>);
// The type of a three-letter literal before it decays to a pointer.
static_assert(HasTextForm<char[4]>);
static_assert(HasTextForm<std::nullptr_t>);

}  // namespace
