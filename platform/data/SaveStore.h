// Saved records: one JSON object per identifier, loaded as a record, none or an error, and saved
// asynchronously from a copy taken at the call; writes commit at the start of the next frame.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/JsonFields.h"
#include "platform/data/SaveBackend.h"

namespace platform {

// A stored record that cannot be read. Its text form starts with the class name, so a log line that
// writes the error whole says what failed.
class SaveStoreError : public std::runtime_error {
 public:
  explicit SaveStoreError(const std::string& detail) : std::runtime_error("SaveStoreError: " + detail) {}
};

// A record type R is saved through two functions found beside it:
//   void WriteRecord(JsonFieldWriter&, const R&);
//   void ReadRecord(const JsonFieldReader&, R&);   // may throw JsonFieldError
template <class R>
concept SavedRecord = std::default_initializable<R> &&
    requires(JsonFieldWriter& w, const JsonFieldReader& r, const R& in, R& out) {
  WriteRecord(w, in);
  ReadRecord(r, out);
};

// Rules:
// - SaveAsync encodes the record at the call and returns; nothing is visible until the commit.
// - Commits happen in the save phase of the next frame step (or at Flush), in call order, so of
//   several saves of one identifier the last one wins.
// - Stored text "null" or an empty file is a stored none. Anything else that is not a readable
//   record (a file that cannot be read, one above kMaxRecordBytes, text that is not the record) is
//   an error: Load moves the stored file aside as "<identifier>.bad", replacing an older one, and
//   throws SaveStoreError saying so, so the defaults a caller saves next lose nothing.
// - A write the backend refuses is logged as an error line and dropped; later saves go on.
// The store is a facility of the current runtime; its backend (memory by default) may outlive it,
// which is how a second launch reads what the first one wrote.
class SaveStore {
 public:
  SaveStore();
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  using CommitListener = std::function<void(const std::string& identifier, const std::string& content)>;

  // The current runtime's store.
  static SaveStore& Current();

  static bool Exists(std::string_view identifier) { return Current().ExistsImpl(identifier); }

  // The stored record, nullptr for a stored none; throws SaveStoreError for anything unreadable.
  template <SavedRecord R>
  static std::shared_ptr<R> Load(std::string_view identifier) {
    auto& store = Current();
    const auto text = store.ReadImpl(identifier);
    if (!text) return nullptr;
    try {
      const auto reader = JsonFieldReader::Parse(*text);
      auto record = std::make_shared<R>();
      ReadRecord(reader, *record);
      return record;
    } catch (const JsonFieldError& e) {
      store.Refuse(identifier, e.what());
    }
  }

  template <SavedRecord R>
  static void SaveAsync(std::string_view identifier, const R& record) {
    JsonFieldWriter writer;
    WriteRecord(writer, record);
    Current().Enqueue(std::string(identifier), writer.ToJson());
  }

  // Commits every pending write now.
  static void Flush() { Current().Commit(); }

  static void UseBackend(std::shared_ptr<SaveBackend> backend) { Current().backend_ = std::move(backend); }
  static SaveBackend& Backend() { return *Current().backend_; }

  // Called after each committed write with the identifier and the text written.
  static void AddCommitListener(CommitListener listener) {
    Current().listeners_.push_back(std::move(listener));
  }

  static std::size_t PendingCount() { return Current().pending_.size(); }

 private:
  bool ExistsImpl(std::string_view identifier) const;
  std::optional<std::string> ReadImpl(std::string_view identifier);
  // Moves the unreadable stored record aside and throws the error saying where it went.
  [[noreturn]] void Refuse(std::string_view identifier, std::string_view reason);
  void Enqueue(std::string identifier, std::string content);
  void Commit();

  std::shared_ptr<SaveBackend> backend_;
  std::vector<std::pair<std::string, std::string>> pending_;
  std::vector<CommitListener> listeners_;
};

}  // namespace platform
