// Where saved records live: in memory for tests, or as files in a data folder, each replaced
// atomically so that an interrupted write leaves the previous record whole.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SaveBackend {
 public:
  virtual ~SaveBackend() = default;
  virtual bool Exists(std::string_view identifier) const = 0;
  // The stored text; none when nothing is stored. Throws std::runtime_error when it cannot be read.
  virtual std::optional<std::string> Read(std::string_view identifier) const = 0;
  // Replaces the stored text whole. Throws std::runtime_error on failure, leaving the old text.
  virtual void Write(std::string_view identifier, std::string_view content) = 0;
};

class MemorySaveBackend : public SaveBackend {
 public:
  bool Exists(std::string_view identifier) const override;
  std::optional<std::string> Read(std::string_view identifier) const override;
  void Write(std::string_view identifier, std::string_view content) override;

  // Test hooks: store raw text as if a file held it, or remove a record.
  void PutRaw(std::string_view identifier, std::string content);
  void Remove(std::string_view identifier);
  std::optional<std::string> Raw(std::string_view identifier) const { return Read(identifier); }
  // While set, every write throws with this text.
  void FailWrites(std::optional<std::string> error) { failWrites_ = std::move(error); }

 private:
  std::map<std::string, std::string, std::less<>> records_;
  std::optional<std::string> failWrites_;
};

// One file per identifier in `folder` (made when missing). A write goes to "<identifier>.tmp", is
// flushed to the disk and renamed over the record. Identifiers must be plain file names: an empty
// one, one with a path separator, or "." and ".." are refused.
class FileSaveBackend : public SaveBackend {
 public:
  explicit FileSaveBackend(std::filesystem::path folder);

  bool Exists(std::string_view identifier) const override;
  std::optional<std::string> Read(std::string_view identifier) const override;
  void Write(std::string_view identifier, std::string_view content) override;

  const std::filesystem::path& Folder() const { return folder_; }
  // Test hook: runs after the temporary file is written and before it is renamed; throwing from it
  // stands for a crash at that moment.
  std::function<void(const std::filesystem::path& temporary)> beforeRename;

 private:
  std::filesystem::path PathOf(std::string_view identifier) const;
  std::filesystem::path folder_;
};

}  // namespace platform
