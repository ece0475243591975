/*
 * Picks default folders from the environment and build-time paths, then hands the chosen ones to
 * the platform's save store, asset store and application settings. The asset search path is set
 * first, because the streaming folder is derived from reading it back.
 */
#include "player/DataFolders.h"

#include <cstdlib>
#include <memory>

#include "platform/data/Assets.h"
#include "platform/data/SaveStore.h"
#include "platform/device/Application.h"

namespace player {

std::filesystem::path DefaultDataFolder() {
  // A variable that is set but empty counts as unset; otherwise the result would be a path
  // relative to the working directory. With XDG_DATA_HOME=/d the folder is /d/prank-sounds.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    return std::filesystem::path(xdg) / "prank-sounds";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".local" / "share" / "prank-sounds";
  return std::filesystem::current_path() / "prank-sounds-data";
}

std::vector<std::filesystem::path> DefaultAssetFolders() {
  return {PRANK_BUNDLED_ASSETS_DIR, PRANK_GENERATED_ASSETS_DIR};
}

void UseDataFolders(const std::filesystem::path& dataFolder, const std::vector<std::string>& assetFolders) {
  platform::SaveStore::UseBackend(std::make_shared<platform::FileSaveBackend>(dataFolder));
  if (assetFolders.empty()) {
    platform::AssetStore::SetSearchPath(DefaultAssetFolders());
  } else {
    platform::AssetStore::SetSearchPath({assetFolders.begin(), assetFolders.end()});
  }
  platform::Application::SetTemporaryCacheFolder((dataFolder / "cache").string());
  const auto& folders = platform::AssetStore::SearchPath();
  std::filesystem::path streaming =
      folders.empty() ? std::filesystem::path() : folders.front() / "StreamingAssets";
  for (const auto& folder : folders) {
    // With an error code, a folder that cannot be examined is passed over instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(folder / "StreamingAssets", ec)) {
      streaming = folder / "StreamingAssets";
      break;
    }
  }
  platform::Application::SetStreamingAssetsFolder(streaming.string());
}

}  // namespace player
