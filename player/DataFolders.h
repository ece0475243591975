// Where the player keeps the saved records and finds the app's assets.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace player {

// The user's data folder for the app: $XDG_DATA_HOME/prank-sounds, else ~/.local/share/prank-sounds.
std::filesystem::path DefaultDataFolder();

// The committed assets folder, then the folder the build writes the generated clips into.
std::vector<std::filesystem::path> DefaultAssetFolders();

// Saved records go to files in `dataFolder`; assets are searched in `assetFolders` in order (the
// defaults when empty). The app's temporary cache is the folder "cache" in `dataFolder`, and its
// streaming assets are the folder "StreamingAssets" of the first asset folder that has one (else of
// the first asset folder). For the current runtime.
void UseDataFolders(const std::filesystem::path& dataFolder, const std::vector<std::string>& assetFolders);

}  // namespace player
