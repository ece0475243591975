/*
 * Reads translation files into one table per language and keeps the texts on screen in step with
 * the current one. Folder loads end in LoadTable, which stores the table and refreshes the texts;
 * a language switch ends in the same refresh. The choice lives in chosen_, and while it is empty
 * the current language is worked out again at each call, so loading a table can change it. A
 * LocalizedText registers at creation and pulls its own translation when refreshed. Tables have to
 * be loaded before RestoreChosenLanguage or SetCurrentLanguage, because both refuse a language
 * without one.
 */
#include "platform/ui/Localization.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"
#include "platform/data/BoundedRead.h"
#include "platform/data/JsonParse.h"
#include "platform/data/RecordFields.h"
#include "platform/data/SaveStore.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// The user's choice of language, as "language.data" holds it.
struct ChosenLanguage {
  std::string language;

  // Self is a template parameter so that one field list serves a const record being saved as well
  // as a mutable one being loaded.
  template <class Self, class Visit>
  static void VisitFields(Self& record, Visit& visit) {
    // The key is part of the stored record, so renaming it would cut off choices saved earlier.
    visit("language", record.language);
  }
};

}  // namespace

Localization& Localization::Get() { return Runtime::Current().Facility<Localization>(); }

bool Localization::LoadTable(std::string language, std::string_view json, std::string_view sourceName) {
  nlohmann::json document;
  std::string error;
  const bool parsed = ParseJsonText(json, document, error);
  if (!parsed || !document.is_object()) {
    const std::string why = error == kNestedTooDeep ? error : "not a JSON object of texts";
    EngineLog::Error("Localization table " + std::string(sourceName) + " is " + why + "; skipped");
    return false;
  }
  Table table;
  for (const auto& [term, text] : document.items()) {
    if (!text.is_string()) {
      EngineLog::Warning("Localization table " + std::string(sourceName) + ": term \"" + term +
                         "\" has no text; skipped");
      continue;
    }
    table.emplace(term, text.get<std::string>());
  }
  // A reloaded table keeps its position, which matters because the front entry is the fallback
  // language. With French then German loaded and no English, reloading French leaves it first and
  // still current.
  const auto existing = std::find_if(tables_.begin(), tables_.end(),
                                     [&](const auto& entry) { return entry.first == language; });
  if (existing != tables_.end()) {
    existing->second = std::move(table);
  } else {
    tables_.emplace_back(std::move(language), std::move(table));
  }
  // Runs whichever language was loaded, since a new table can change the current language without
  // a set: with nothing chosen, English arriving after French takes over at once.
  RefreshTexts();
  return true;
}

int Localization::LoadFolder(const std::filesystem::path& folder) { return LoadFolders({folder}); }

int Localization::LoadFolders(const std::vector<std::filesystem::path>& folders) {
  // Shared by the folders of this one call. A later call starts with no claims, so it can load the
  // same languages again and replace their tables.
  std::vector<std::string> claimed;
  int loaded = 0;
  for (const auto& folder : folders) loaded += LoadUnclaimedTables(folder, claimed);
  return loaded;
}

int Localization::LoadUnclaimedTables(const std::filesystem::path& folder,
                                      std::vector<std::string>& claimed) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  // A folder that cannot be opened yields an end iterator, so the loop body does not run and the
  // error is reported below.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  if (error) {
    EngineLog::Error("Localization folder " + folder.string() + " cannot be read: " + error.message());
    return 0;
  }
  // Directory iteration has no specified order; sorting makes the load order, and with it the
  // fallback language, repeatable.
  std::sort(files.begin(), files.end());
  int loaded = 0;
  for (const auto& file : files) {
    std::string language = file.stem().string();
    if (std::find(claimed.begin(), claimed.end(), language) != claimed.end()) continue;
    // Claimed before the file is read, so a broken table still shuts out later folders. If two
    // folders hold French.json and the first is malformed, the second is passed over and the count
    // stays 0.
    claimed.push_back(language);
    const auto content = ReadFileBounded(file);
    if (content.outcome == BoundedRead::Outcome::TooLarge) {
      EngineLog::Error("Localization table " + file.string() + " is " + content.Problem() + "; skipped");
      continue;
    }
    if (!content.Ok()) {
      EngineLog::Error("Localization table " + file.string() + " cannot be read; skipped");
      continue;
    }
    if (LoadTable(std::move(language), content.text, file.string())) ++loaded;
  }
  return loaded;
}

void Localization::RestoreChosenLanguage() {
  std::shared_ptr<ChosenLanguage> stored;
  try {
    stored = SaveStore::Load<ChosenLanguage>(kChosenLanguageRecord);
  } catch (const SaveStoreError& e) {
    EngineLog::Error("Localization: the chosen language cannot be read (" + std::string(e.what()) + "); " +
                     CurrentLanguage() + " is used");
    return;
  }
  if (!stored) return;  // none stored: no choice was ever made
  // Together with the same test in SetCurrentLanguage, this keeps chosen_ naming a loaded
  // language; tables are replaced but not removed, so CurrentTable can rely on finding it.
  if (!HasLanguage(stored->language)) {
    EngineLog::Error("Localization: no table for the chosen language \"" + stored->language + "\"; " +
                     CurrentLanguage() + " is used");
    return;
  }
  // Assigned directly instead of through SetCurrentLanguage, which would write the value just read
  // back to the store.
  chosen_ = stored->language;
  RefreshTexts();
}

bool Localization::HasLanguage(std::string_view language) const {
  return std::any_of(tables_.begin(), tables_.end(), [&](const auto& e) { return e.first == language; });
}

std::vector<std::string> Localization::Languages() const {
  std::vector<std::string> names;
  for (const auto& entry : tables_) names.push_back(entry.first);
  return names;
}

std::string Localization::CurrentLanguage() const {
  if (chosen_) return *chosen_;
  if (HasLanguage(kDefaultLanguage)) return std::string(kDefaultLanguage);
  return tables_.empty() ? std::string() : tables_.front().first;
}

bool Localization::SetCurrentLanguage(std::string_view language) {
  if (!HasLanguage(language)) return false;
  // An empty optional differs from any name, so a first explicit set to English is stored even
  // when English was already current by default.
  if (chosen_ != language) {
    chosen_ = std::string(language);
    SaveStore::SaveAsync(kChosenLanguageRecord, ChosenLanguage{*chosen_});
  }
  RefreshTexts();
  return true;
}

// Repeats the fallback order of CurrentLanguage using views, which spares a string copy per
// lookup; the two must change together. Null means that no table is loaded.
const Localization::Table* Localization::CurrentTable() const {
  const std::string_view current = chosen_                         ? std::string_view(*chosen_)
                                   : HasLanguage(kDefaultLanguage) ? kDefaultLanguage
                                   : tables_.empty()               ? std::string_view()
                                                                   : std::string_view(tables_.front().first);
  for (const auto& entry : tables_)
    if (entry.first == current) return &entry.second;
  return nullptr;
}

std::string_view Localization::TranslateView(std::string_view term) const {
  const Table* table = CurrentTable();
  if (table == nullptr) return term;
  // The map's transparent comparator accepts the view directly, with no temporary string built for
  // the search.
  const auto it = table->find(term);
  return it == table->end() ? term : std::string_view(it->second);
}

// Tells a missing term apart from one whose text equals the term, which Translate and
// TranslateView cannot show.
std::optional<std::string> Localization::TryTranslate(std::string_view term) const {
  const Table* table = CurrentTable();
  if (table == nullptr) return std::nullopt;
  const auto it = table->find(term);
  if (it == table->end()) return std::nullopt;
  return it->second;
}

std::string Localization::Translate(std::string_view term) const {
  return TryTranslate(term).value_or(std::string(term));
}

void Localization::Track(LocalizedText& text) { texts_.emplace_back(&text); }

void Localization::Untrack(const LocalizedText& text) {
  // The handle still reads live inside the destroy hook, so the entry is found by identity.
  std::erase_if(texts_, [&text](const Ref<LocalizedText>& t) { return t.Get() == &text; });
}

void Localization::RefreshTexts() {
  // The loop walks a copy, so texts created or destroyed while it runs may alter texts_ without
  // invalidating it. A handle whose text has gone tests false and is passed over.
  const auto snapshot = texts_;
  for (const auto& text : snapshot)
    if (text) text->Refresh();
}

// --- LocalizedText ----------------------------------------------------------------------------

void LocalizedText::OnCreated() {
  Component::OnCreated();
  Localization::Get().Track(*this);
}

// Picks up the translation for the initial term, which the constructor stores without writing it
// anywhere.
void LocalizedText::OnEnabled() {
  Component::OnEnabled();
  Refresh();
}

void LocalizedText::OnDestroyed() {
  Component::OnDestroyed();
  Localization::Get().Untrack(*this);
}

void LocalizedText::SetTerm(std::string_view term) {
  term_.assign(term);
  Refresh();
}

void LocalizedText::Refresh() {
  // SetTerm may be called on a component that is not alive: the term is kept, and this return
  // comes before Object() is used.
  if (!IsAlive()) return;
  if (Text* text = Object().GetComponent<Text>()) text->SetText(Localization::Get().TranslateView(term_));
}

// --- LanguageSetter ---------------------------------------------------------------------------

bool LanguageSetter::Apply() const { return Localization::Get().SetCurrentLanguage(language); }

}  // namespace platform
