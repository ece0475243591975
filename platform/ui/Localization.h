// Localisation: a table of translations per language, the current language, localised texts that
// follow language switches, the language-setting component, and translation of a term.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"

namespace platform {

class LocalizedText;

// One per runtime. Rules:
// - A table maps terms to texts for one language; loading a language again replaces its table.
// - The current language is the one last set; until one is set it is "English" when that table is
//   loaded, else the first language loaded, else empty.
// - A set that changes the choice stores it in the save store as "language.data" (crash-safe like
//   every record); RestoreChosenLanguage makes the stored choice current at the next start, before any
//   text is shown. A stored language that no table has leaves the default, with an error line naming
//   it; an unreadable record is moved aside by the store and logged, with the same outcome.
// - Translate takes the current language at the moment of the call; a term missing from the current
//   table (or with no table at all) shows as the term itself.
// - Every live localised text is rewritten when the current language or its table changes. A text is
//   known to the facility from its creation until its destruction, and no longer: an app that makes a
//   popup per use would otherwise hold an entry for every popup it ever showed.
class Localization {
 public:
  static constexpr std::string_view kDefaultLanguage = "English";
  static constexpr std::string_view kChosenLanguageRecord = "language.data";

  static Localization& Get();

  // Parses a JSON object of term -> text. Not an object, not JSON, or nested deeper than the limit
  // of JsonParse.h (64 levels): an error line naming the source, and the table is skipped (false).
  // A member whose value is not a string is skipped with a warning naming the source and the term.
  bool LoadTable(std::string language, std::string_view json, std::string_view sourceName);
  // Loads every "<Language>.json" in the folder, in name order; answers how many tables loaded.
  // A missing folder is an error line; so is a table that cannot be read or is larger than the
  // limit of BoundedRead.h (8 MiB), which is skipped unread.
  int LoadFolder(const std::filesystem::path& folder);
  // The same for each folder in order, as a search path: the first folder with a language's table
  // has it, and no later folder's table of that language is read, whether or not the first loaded.
  int LoadFolders(const std::vector<std::filesystem::path>& folders);
  // Makes the language of the stored choice current, if there is one (see the rules above).
  void RestoreChosenLanguage();

  bool HasLanguage(std::string_view language) const;
  std::vector<std::string> Languages() const;  // in load order
  std::string CurrentLanguage() const;
  // An unknown language changes nothing (false). A change of choice is stored.
  bool SetCurrentLanguage(std::string_view language);

  std::string Translate(std::string_view term) const;
  // The same without a copy: a view of the table's text, or of `term` itself when it is missing;
  // valid until the tables change (or, for a missing term, while `term` lives).
  std::string_view TranslateView(std::string_view term) const;
  std::optional<std::string> TryTranslate(std::string_view term) const;

  // The localised texts it follows: those created and not yet destroyed.
  std::size_t TrackedTextCount() const { return texts_.size(); }

 private:
  friend class LocalizedText;
  using Table = std::map<std::string, std::string, std::less<>>;
  const Table* CurrentTable() const;
  // Loads the folder's tables of languages not yet in `claimed`, and claims every language it has.
  int LoadUnclaimedTables(const std::filesystem::path& folder, std::vector<std::string>& claimed);
  void RefreshTexts();
  void Track(LocalizedText& text);
  void Untrack(const LocalizedText& text);

  std::vector<std::pair<std::string, Table>> tables_;  // load order
  std::optional<std::string> chosen_;
  std::vector<Ref<LocalizedText>> texts_;  // creation order
};

// Shows the translation of its term in the text on its object, and follows language switches.
class LocalizedText : public Component {
 public:
  LocalizedText() = default;
  explicit LocalizedText(std::string initialTerm) : term_(std::move(initialTerm)) {}

  // The term is copied into the component's own text, whose buffer is reused.
  void SetTerm(std::string_view term);
  const std::string& Term() const { return term_; }
  // Writes the current translation into the text (when the component is attached to one).
  void Refresh();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDestroyed() override;

 private:
  std::string term_;
};

// Holds a language name; Apply makes it current if the facility knows it, otherwise does nothing.
class LanguageSetter : public Component {
 public:
  LanguageSetter() = default;
  explicit LanguageSetter(std::string languageName) : language(std::move(languageName)) {}

  std::string language;
  bool Apply() const;
};

// A localised-string field: a term translated on demand, with no later update.
struct LocalizedString {
  std::string term;
  std::string Translate() const { return Localization::Get().Translate(term); }
};

}  // namespace platform
