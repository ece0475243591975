/*
 * Checks that log calls turn values into text, skip building that text when their switch is off,
 * wrap coloured lines in a colour tag and reach the engine log as the right kind. The fixture's
 * recording sink collects what arrives, and the tests compare it as bare texts or as tagged
 * strings such as "error kept". The switches are static and outlive a test, so the fixture saves
 * them before each body and puts them back afterwards. Two tests call LogToConsole::LogImpl
 * directly to reach kinds and contexts, and the last one checks the pure text helpers without a
 * sink.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/DLog.h"
#include "foundation/LogHelper.h"
#include "foundation/LogToConsole.h"
#include "platform/core/EngineLog.h"

namespace {

using ostrel::DisableLogging::LogHelper;
using ostrel::DisableLogging::LogToConsole;
using platform::Color;
using platform::LogType;

// Counts how often its text is built, to show that a switched-off line builds none.
struct CountingProbe {
  // Borrowed from the test, so copies of a probe made on the way to the log still add to the same
  // counter.
  int* built;
};
// Lives in the probe's own namespace, so an unqualified call from a template can find it by
// argument-dependent lookup.
std::string TextForm(const CountingProbe& probe) {
  ++*probe.built;
  return "probe";
}

class DLogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    DLog::enableLogError = saved_.enableLogError;
    DLog::enableLogInfo = saved_.enableLogInfo;
    DLog::enableLogWarning = saved_.enableLogWarning;
  }

  platform::RecordingLogSink log;

 private:
  // The default initialisers read the static switches while the fixture is being constructed,
  // before the test body can change them.
  struct Switches {
    bool enableLogError = DLog::enableLogError;
    bool enableLogInfo = DLog::enableLogInfo;
    bool enableLogWarning = DLog::enableLogWarning;
  } saved_;
};

// Covers the nullptr literal and a null const char* separately; building a std::string from the
// latter would be undefined behaviour.
TEST_F(DLogTest, NullObjectsAreLoggedAsNull) {
  const char* none = nullptr;
  DLog::Log(nullptr);
  DLog::Log(none);
  DLog::LogError(none);
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"log Null", "log Null", "error Null"}));
}

// A bool comes out as the word "True", not as 1 or "true".
TEST_F(DLogTest, ValuesAreLoggedInTheirTextForm) {
  DLog::Log(true);
  DLog::Log(-7);
  DLog::Log(std::string("Hahahha InitServices"));
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"True", "-7", "Hahahha InitServices"}));
}

// The plain and the coloured overload both obey the info switch.
TEST_F(DLogTest, InfoSwitchedOffSilencesLogButNotErrors) {
  DLog::enableLogInfo = false;
  DLog::Log("dropped");
  DLog::Log("dropped too", Color{0, 1, 0, 1});
  DLog::LogError("kept");
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"error kept"}));
}

TEST_F(DLogTest, ErrorSwitchedOffSilencesErrorsButNotLog) {
  DLog::enableLogError = false;
  DLog::LogError("dropped");
  DLog::Log("kept");
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"log kept"}));
}

TEST_F(DLogTest, SwitchedOffLineBuildsNoText) {
  int built = 0;
  DLog::enableLogInfo = false;
  DLog::enableLogError = false;
  DLog::Log(CountingProbe{&built});
  DLog::Log(CountingProbe{&built}, Color{1, 0, 0, 1});
  DLog::LogError(CountingProbe{&built});
  EXPECT_EQ(built, 0);
  EXPECT_TRUE(log.Lines().empty());

  // Shows that the probe does count: one line that is let through builds its text exactly once, so
  // the zero above means something.
  DLog::enableLogInfo = true;
  DLog::Log(CountingProbe{&built});
  EXPECT_EQ(built, 1);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"probe"}));
}

// Channels are scaled by 255: 0.2, 0.4 and 0.6 give 51, 102 and 153, which is 336699 in hex. Alpha
// never appears in the tag but does decide whether there is one: opaque black is tinted, black
// with an alpha of about 0 is not.
TEST_F(DLogTest, ColouredLinesAreTintedUnlessTheColourCountsAsNone) {
  struct Case {
    Color color;
    std::string line;
  } cases[] = {
      {{0, 1, 0, 1}, "<color=#00ff00>ShowBanner</color>"},
      {{1, 0, 1, 1}, "<color=#ff00ff>ShowBanner</color>"},
      {{0, 0, 0, 1}, "<color=#000000>ShowBanner</color>"},           // alpha differs from the "no colour" one
      {{0.5f, 0.5f, 0.5f, 1}, "<color=#808080>ShowBanner</color>"},  // 127.5 rounds to the even 128
      {{0.2f, 0.4f, 0.6f, 1}, "<color=#336699>ShowBanner</color>"},  // not in the table
      {{0, 0, 0, 0.000001f}, "ShowBanner"},                          // close enough to no colour
      {{0, 0, 0, 0}, "ShowBanner"},
  };
  for (const auto& c : cases) {
    log.Clear();
    DLog::Log("ShowBanner", c.color);
    // An assertion rather than an expectation, because the next lines index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].type, LogType::Log);
    EXPECT_EQ(log.Lines()[0].text, c.line)
        << c.color.r << "," << c.color.g << "," << c.color.b << "," << c.color.a;
  }
}

// A colour outside the table is logged twice and the size stays at nine, so computed colours
// cannot make the table grow.
TEST_F(DLogTest, ColourTableHoldsTheNineNamedColoursAndKeepsNoOthers) {
  DLog::Log("x", Color{1, 0, 0, 1});
  EXPECT_EQ(LogToConsole::ColorTableSizeForTests(), 9u);
  DLog::Log("x", Color{0.2f, 0.4f, 0.6f, 1});
  DLog::Log("x", Color{0.2f, 0.4f, 0.6f, 1});
  EXPECT_EQ(LogToConsole::ColorTableSizeForTests(), 9u);
  EXPECT_EQ(log.Texts().back(), "<color=#336699>x</color>");
}

// In the yellow row, 0.92156863 * 255 = 235 = eb and 0.015686275 * 255 = 4, padded to 04.
TEST_F(DLogTest, NamedColoursGetTheirHexText) {
  struct Case {
    Color color;
    std::string hex;
  } cases[] = {
      {{1, 0, 0, 1}, "#ff0000"},          {{1, 0.92156863f, 0.015686275f, 1}, "#ffeb04"},
      {{0, 1, 0, 1}, "#00ff00"},          {{0, 0, 1, 1}, "#0000ff"},
      {{1, 1, 1, 1}, "#ffffff"},          {{0, 0, 0, 1}, "#000000"},
      {{0.5f, 0.5f, 0.5f, 1}, "#808080"}, {{0, 1, 1, 1}, "#00ffff"},
      {{1, 0, 1, 1}, "#ff00ff"},
  };
  for (const auto& c : cases) {
    log.Clear();
    DLog::Log("n", c.color);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"<color=" + c.hex + ">n</color>"}));
  }
}

// Assert and Exception both arrive tagged as errors. The address of the local int serves only as
// an identity, to show that the context pointer is passed through unchanged.
TEST_F(DLogTest, EachLevelIsWrittenAsItsEngineLogKind) {
  const int context = 0;
  LogToConsole::LogImpl(LogType::Log, "l", DLog::DEFAULT_COLOR, &context);
  LogToConsole::LogImpl(LogType::Warning, "w", DLog::DEFAULT_COLOR, &context);
  LogToConsole::LogImpl(LogType::Error, "e", DLog::DEFAULT_COLOR, &context);
  LogToConsole::LogImpl(LogType::Assert, "a", DLog::DEFAULT_COLOR, nullptr);
  LogToConsole::LogImpl(LogType::Exception, "x", DLog::DEFAULT_COLOR, nullptr);
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"log l", "warn w", "error e", "error a", "error x"}));
  ASSERT_EQ(log.Lines().size(), 5u);
  EXPECT_EQ(log.Lines()[0].type, LogType::Log);
  EXPECT_EQ(log.Lines()[1].type, LogType::Warning);
  EXPECT_EQ(log.Lines()[2].type, LogType::Error);
  EXPECT_EQ(log.Lines()[1].context, &context);
  EXPECT_EQ(log.Lines()[3].context, nullptr);
}

TEST_F(DLogTest, WarningsAreTintedAndStayWarnings) {
  LogToConsole::LogImpl(LogType::Warning, "careful", Color{1, 0, 0, 1}, nullptr);
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"warn <color=#ff0000>careful</color>"}));
}

// 171, 205 and 239 are ab, cd and ef, and the alpha of 18 is dropped. The "{0}" in the tagged text
// must survive, so the text is not treated as a format string.
TEST(LogHelperTest, HexIsLowerCaseTwoDigitsPerChannelWithoutAlpha) {
  EXPECT_EQ(LogHelper::ColorToHex({171, 205, 239, 18}), "#abcdef");
  EXPECT_EQ(LogHelper::ColorToHex({1, 2, 3, 255}), "#010203");
  EXPECT_EQ(LogHelper::AddColorTag("a {0} b", "#123456"), "<color=#123456>a {0} b</color>");
}

}  // namespace
