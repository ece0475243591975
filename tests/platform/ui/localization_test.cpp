#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AssetFolders.h"
#include "NestedJson.h"
#include "PlatformFixture.h"
#include "platform/data/BoundedRead.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"

using platform::Localization;

namespace {

class LocalizationTest : public testing_support::PlatformFixture {
 protected:
  // A folder of its own per test, so runs of the suite side by side do not share tables.
  LocalizationTest() : folder(temp_.Path()) {}

  // Binary mode keeps the byte count equal to the content's size, which the size limit test
  // depends on. The stream is a temporary, so the file is closed before the next statement loads
  // it.
  void Write(const std::string& file, const std::string& content) {
    std::ofstream(folder / file, std::ios::binary) << content;
  }

  Localization& L10n() { return Localization::Get(); }

  // A localised text on its own object, as a popup's title holds it.
  platform::Text& MakeText(const std::string& term) {
    // The translation is in place when this returns: callers read the text without running a frame
    // first.
    auto& object = Rt().GetScene().CreateObject("Title");
    auto& text = object.AddComponent<platform::Text>();
    object.AddComponent<platform::LocalizedText>(term);
    return text;
  }

  // Must stay declared before the folder path: members are initialised in declaration order, and
  // the path is read from this one.
  testing_support::TempFolder temp_;
  std::filesystem::path folder;
};

TEST_F(LocalizationTest, LoadsTheFolderAndSkipsABrokenTable) {
  Write("English.json", R"({"key_alert": "Alert", "key_ok": "OK", "key_count": 3})");
  Write("French.json", R"({"key_alert": "Alerte"})");
  // The trailing comma and the absent closing brace make the whole table unreadable, while the
  // number in the English table costs just that one term. The .txt file is passed over without a
  // log line.
  Write("Spanish.json", R"({"key_alert": "Alerta",)");
  Write("notes.txt", "not a table");
  EXPECT_EQ(L10n().LoadFolder(folder), 2);
  EXPECT_EQ(L10n().Languages(), (std::vector<std::string>{"English", "French"}));
  EXPECT_EQ(L10n().CurrentLanguage(), "English");
  EXPECT_EQ(log.Tagged(),
            (std::vector<std::string>{"warn Localization table " + (folder / "English.json").string() +
                                          ": term \"key_count\" has no text; skipped",
                                      "error Localization table " + (folder / "Spanish.json").string() +
                                          " is not a JSON object of texts; skipped"}));

  EXPECT_EQ(L10n().LoadFolder(folder / "missing"), 0);
  EXPECT_EQ(log.Lines().back().type, platform::LogType::Error);
}

// A table past the limits is skipped with an error line, as a broken one is; the others still load.
TEST_F(LocalizationTest, ATablePastTheSizeOrNestingLimitIsSkipped) {
  // Left without its closing brace so that each table below can add a nested value or padding
  // before closing it.
  const std::string texts = R"({"key_alert": "Alert")";
  // The object itself counts as a level: 63 arrays inside it make 64, which is still allowed,
  // while the 64 arrays in the Spanish table make 65 and are refused.
  Write("English.json", texts + R"(, "key_list": )" + testing_support::NestedArrays(63) + "}");
  // The padding leaves one byte for the brace, so this file has exactly the greatest allowed size;
  // the German one is a single byte longer.
  Write("French.json", texts + std::string(platform::kMaxDataFileBytes - texts.size() - 1, ' ') + "}");
  Write("German.json", texts + std::string(platform::kMaxDataFileBytes - texts.size(), ' ') + "}");
  // The deep value stands before a valid text here, and substr(1) drops the second opening brace.
  // The valid text does not save the table: it is refused as a whole.
  Write("Italian.json",
        R"({"key_list": )" + testing_support::NestedArrays(100'000) + "," + texts.substr(1) + "}");
  Write("Spanish.json", texts + R"(, "key_list": )" + testing_support::NestedArrays(64) + "}");
  EXPECT_EQ(L10n().LoadFolder(folder), 2);
  EXPECT_EQ(L10n().Languages(), (std::vector<std::string>{"English", "French"}));
  EXPECT_EQ(log.Tagged(),
            (std::vector<std::string>{
                "warn Localization table " + (folder / "English.json").string() +
                    ": term \"key_list\" has no text; skipped",
                "error Localization table " + (folder / "German.json").string() +
                    " is larger than 8388608 bytes; skipped",
                "error Localization table " + (folder / "Italian.json").string() +
                    " is nested deeper than 64 levels; skipped",
                "error Localization table " + (folder / "Spanish.json").string() +
                    " is nested deeper than 64 levels; skipped"}));
  // Appending the character to a std::string puts a real NUL in the content; inside a plain C
  // string it would just have ended the text.
  EXPECT_FALSE(L10n().LoadTable("Greek", std::string(R"({"key_alert": "A"})") + '\0', "Greek.json"))
      << "a NUL byte is never JSON";
}

TEST_F(LocalizationTest, CurrentLanguageDefaultsToEnglishElseTheFirstLoaded) {
  // With nothing loaded the current language is the empty string, and a lookup gives back the term
  // itself.
  EXPECT_EQ(L10n().CurrentLanguage(), "");
  EXPECT_EQ(L10n().Translate("key_alert"), "key_alert") << "no table at all";
  L10n().LoadTable("French", R"({"key_alert": "Alerte"})", "French.json");
  EXPECT_EQ(L10n().CurrentLanguage(), "French");
  // Until a language is chosen the default follows what is loaded, so English takes over from
  // French although it came second. After the explicit choice below French stays, even when a
  // later request fails.
  L10n().LoadTable("English", R"({"key_alert": "Alert"})", "English.json");
  EXPECT_EQ(L10n().CurrentLanguage(), "English");
  EXPECT_TRUE(L10n().SetCurrentLanguage("French"));
  EXPECT_FALSE(L10n().SetCurrentLanguage("english")) << "names match exactly";
  EXPECT_EQ(L10n().CurrentLanguage(), "French");
}

TEST_F(LocalizationTest, TranslationAndMissingTerms) {
  L10n().LoadTable("English", R"({"key_alert": "Alert", "key_empty": ""})", "English.json");
  L10n().LoadTable("French", R"({"key_alert": "Alerte"})", "French.json");
  struct Case {
    const char* language;
    const char* term;
    const char* shown;
  };
  // An empty text is a translation and shows as empty. A term the current table lacks shows its
  // own key: French does not borrow the English entry for key_empty.
  for (const auto& c : std::vector<Case>{{"English", "key_alert", "Alert"},
                                         {"English", "key_empty", ""},
                                         {"English", "key_unknown", "key_unknown"},
                                         {"French", "key_alert", "Alerte"},
                                         {"French", "key_empty", "key_empty"}}) {
    L10n().SetCurrentLanguage(c.language);
    EXPECT_EQ(L10n().Translate(c.term), c.shown) << c.language << " " << c.term;
  }
}

TEST_F(LocalizationTest, LocalizedTextsFollowTermsAndLanguageSwitches) {
  L10n().LoadTable("English", R"({"key_alert": "Alert", "key_try_again": "Try again"})", "English.json");
  L10n().LoadTable("French", R"({"key_alert": "Alerte", "key_try_again": "Réessayez"})", "French.json");
  platform::Text& title = MakeText("key_alert");
  EXPECT_EQ(title.GetText(), "Alert");
  platform::LocalizedString prefix{"key_alert"};

  auto& toggle = Rt().GetScene().CreateObject("FrenchToggle");
  auto& french = toggle.AddComponent<platform::LanguageSetter>("French");
  auto& unknown = toggle.AddComponent<platform::LanguageSetter>("Klingon");
  EXPECT_FALSE(unknown.Apply());
  EXPECT_EQ(L10n().CurrentLanguage(), "English");
  // Keeps a plain string made under English, to compare after the switch to French.
  const std::string taken = prefix.Translate();

  EXPECT_TRUE(french.Apply());
  EXPECT_EQ(title.GetText(), "Alerte");
  EXPECT_EQ(taken, "Alert") << "a translation is taken once";
  title.Object().GetComponent<platform::LocalizedText>()->SetTerm("key_try_again");
  EXPECT_EQ(title.GetText(), "Réessayez");

  // The language changes while the object is inactive, so the text must be right again once it is
  // reactivated, without a new term being set.
  title.Object().SetActive(false);
  L10n().SetCurrentLanguage("English");
  title.Object().SetActive(true);
  EXPECT_EQ(title.GetText(), "Try again");
  // Loading a table under a language already present puts the new text in place of "Try again",
  // with no language switch needed.
  L10n().LoadTable("English", R"({"key_try_again": "Please try again"})", "English.json");
  EXPECT_EQ(title.GetText(), "Please try again") << "a reloaded table rewrites the texts";
}

// Popups are made per use, each with its own texts: the facility must let go of a text when its object
// goes, not at the next language switch, or every popup ever shown stays on its list.
TEST_F(LocalizationTest, ADestroyedTextLeavesTheFacilityAtItsDestruction) {
  L10n().LoadTable("English", R"({"key_alert": "Alert"})", "English.json");
  L10n().LoadTable("French", R"({"key_alert": "Alerte"})", "French.json");
  platform::Text& kept = MakeText("key_alert");
  // Taken after the kept text was made, so the count includes it and later differences come from
  // the short-lived texts alone.
  const std::size_t before = L10n().TrackedTextCount();
  for (int i = 0; i < 3; ++i) {
    platform::Text& shortLived = MakeText("key_alert");
    EXPECT_EQ(L10n().TrackedTextCount(), before + 1);
    Rt().GetScene().Destroy(shortLived.Object());
    EXPECT_EQ(L10n().TrackedTextCount(), before + 1) << "destruction waits for the end of the frame";
    // Three rounds back to the same count show that nothing piles up from one text to the next.
    Frames(1);
    EXPECT_EQ(L10n().TrackedTextCount(), before);
  }
  // A text whose parent goes is destroyed with it.
  auto& parent = Rt().GetScene().CreateObject("Popup");
  MakeText("key_alert").Object().SetParent(&parent);
  Rt().GetScene().Destroy(parent);
  Frames(1);
  EXPECT_EQ(L10n().TrackedTextCount(), before);

  L10n().SetCurrentLanguage("French");
  EXPECT_EQ(kept.GetText(), "Alerte") << "the live text still follows the language";
}

// Folders searched in order: the first with a language's file has that language, even when its table
// is broken, and no later folder's file of that language is read.
TEST_F(LocalizationTest, TheFirstFolderWithALanguagesFileHasThatLanguage) {
  const std::filesystem::path first = folder / "first", second = folder / "second";
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(second);
  std::ofstream(first / "French.json") << R"({"key_alert": "Alerte"})";
  std::ofstream(first / "Spanish.json") << R"({"key_alert": )";
  std::ofstream(second / "English.json") << R"({"key_alert": "Alert"})";
  std::ofstream(second / "French.json") << R"({"key_alert": "Attention"})";
  std::ofstream(second / "Spanish.json") << R"({"key_alert": "Alerta"})";
  EXPECT_EQ(L10n().LoadFolders({first, second}), 2);
  EXPECT_EQ(L10n().Languages(), (std::vector<std::string>{"French", "English"}));
  EXPECT_EQ(log.Tagged(),
            (std::vector<std::string>{"error Localization table " + (first / "Spanish.json").string() +
                                      " is not a JSON object of texts; skipped"}));
  ASSERT_TRUE(L10n().SetCurrentLanguage("French"));
  EXPECT_EQ(L10n().Translate("key_alert"), "Alerte");
}

}  // namespace
