// The bundled asset folders (committed data, then the clips the build generates), and a temporary
// folder that is removed with its contents.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::filesystem::path> BundledAssetFolders() {
  return {PRANK_BUNDLED_ASSETS_DIR, PRANK_GENERATED_ASSETS_DIR};
}

class TempFolder {
 public:
  TempFolder() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("prank-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
