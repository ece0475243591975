/*
 * Turns resource paths into assets and completes asynchronous loads. A load asks Cached first; on
 * a miss, the Resolve template in the header picks one maker by asset type and keeps its result
 * under path and type. A null result is not kept, so a missing or broken file is looked for again
 * at the next load. Requests from LoadAsync wait in pending_ until FinishPending runs in a later
 * frame, unless their asset is read earlier.
 */
#include "platform/data/Assets.h"

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"
#include "platform/data/BoundedRead.h"
#include "platform/data/JsonParse.h"
#include "platform/data/TemplateFinish.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Resource paths are relative and stay inside the asset folders.
bool IsSafeResourcePath(const std::string& path) {
  // An empty path would otherwise become a file named by the extension alone, such as
  // "folder/.wav".
  if (path.empty()) return false;
  const std::filesystem::path p(path);
  // Joining an absolute path to a folder with operator/ discards the folder. On Windows "C:x" and
  // "\x" are not absolute yet still replace part of it, hence the two root checks.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Compares whole components: "a..b" passes, while "a/../b" is refused although it would end up
  // inside the folder.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

AssetStore::AssetStore() {
  // The callback holds `this`, so the store must stay at its address while the runtime can still
  // run the slot.
  Runtime::Current().AddPhaseWork(FrameSlot::AssetArrivals, [this] { FinishPending(); });
}

AssetStore& AssetStore::Current() { return Runtime::Current().Facility<AssetStore>(); }

void AssetStore::RegisterPrefab(std::string path, Prefab prefab) {
  Current().prefabs_.insert_or_assign(std::move(path), std::move(prefab));
}

void AssetStore::Put(std::string path, std::shared_ptr<Asset> asset) {
  // Takes effect even for a path already loaded, because Cached looks in put_ before cache_.
  Current().put_.insert_or_assign(std::move(path), std::move(asset));
}

std::shared_ptr<Sprite> AssetStore::SpriteAt(const std::string& path) { return Load<Sprite>(path); }

// Follows the same steps as Load<AudioClip>, but asks ReadClip to warn about a missing file; an
// asset of another kind put under the path gives null without a warning.
std::shared_ptr<AudioClip> AssetStore::ClipAt(const std::string& path) {
  auto& store = Current();
  if (auto found = store.Cached(path, typeid(AudioClip))) return std::dynamic_pointer_cast<AudioClip>(found);
  auto clip = store.ReadClip(path, true);
  if (clip) store.cache_[{path, std::type_index(typeid(AudioClip))}] = clip;
  return std::dynamic_pointer_cast<AudioClip>(clip);
}

std::shared_ptr<Asset> AssetStore::Cached(const std::string& path, const std::type_info& type) const {
  if (const auto it = put_.find(path); it != put_.end()) return it->second;
  // The type is part of the key, so a sprite and a clip may share one path; put_ goes by path
  // alone, and the caller's cast rejects a wrong kind.
  if (const auto it = cache_.find({path, std::type_index(type)}); it != cache_.end()) return it->second;
  return nullptr;
}

std::shared_ptr<Asset> AssetStore::RegisteredPrefab(const std::string& path) const {
  const auto it = prefabs_.find(path);
  if (it == prefabs_.end()) return nullptr;
  return std::make_shared<PrefabAsset>(path, TemplateFinish::Finished(it->second));
}

std::optional<std::filesystem::path> AssetStore::FindFile(const std::string& path,
                                                          std::string_view extension) const {
  if (!IsSafeResourcePath(path)) return std::nullopt;
  for (const auto& folder : folders_) {
    auto file = folder / path;
    // Appends rather than replaces: "hit.v2" becomes "hit.v2.wav", where replace_extension would
    // lose ".v2".
    file += std::string(extension);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

std::shared_ptr<Asset> AssetStore::ReadClip(const std::string& path, bool warnWhenMissing) const {
  const auto file = FindFile(path, ".wav");
  if (!file) {
    if (warnWhenMissing) EngineLog::Warning("no audio clip at " + path);
    return nullptr;
  }
  try {
    return AudioClip::ReadWav(*file, path);
  } catch (const std::exception& e) {
    EngineLog::Error(std::string("broken audio clip ") + e.what());
    return nullptr;
  }
}

std::shared_ptr<Asset> AssetStore::MakeSprite(const std::string& path) {
  if (!spriteSizes_) {
    // Engaged before any table is read, so the tables are read once even if all are absent or
    // broken; SetSearchPath resets it.
    spriteSizes_.emplace();
    for (const auto& folder : folders_) {
      const auto file = folder / "Sprites" / "SpriteSizes.json";
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) continue;
      const auto text = ReadFileBounded(file);
      nlohmann::json table;
      std::string problem = text.Ok() ? "" : text.Problem();
      if (problem.empty()) ParseJsonText(text.text, table, problem);
      if (problem.empty() && !table.is_object()) problem = "not an object";
      if (!problem.empty()) {
        EngineLog::Error("broken sprite sizes " + file.string() + ": " + problem);
        continue;
      }
      spriteTableRead_ = true;
      for (const auto& [sprite, size] : table.items()) {
        const auto isSide = [](const nlohmann::json& v) {
          // Sides run from 0 to 65536. An unsigned value too large for int64 turns negative in the
          // conversion and is refused too.
          return v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 1 << 16;
        };
        if (!size.is_array() || size.size() != 2 || !isSide(size[0]) || !isSide(size[1])) {
          EngineLog::Warning("sprite sizes " + file.string() + ": " + sprite + " is no [width, height]");
          continue;
        }
        // The first folder that lists a sprite wins, as for every other asset.
        spriteSizes_->try_emplace(sprite, size[0].get<int>(), size[1].get<int>());
      }
    }
  }
  const auto it = spriteSizes_->find(path);
  if (it == spriteSizes_->end()) {
    // As for a clip: the line names a path that a typo or a missing asset left without a sprite.
    // Folders without any table (bare fixtures) list no sprite, so none can be missing there.
    if (spriteTableRead_) EngineLog::Warning("no sprite at " + path);
    return std::make_shared<Sprite>(path);
  }
  return std::make_shared<Sprite>(path, it->second.first, it->second.second);
}

std::shared_ptr<Asset> AssetStore::ReadData(
    const std::string& path,
    const std::function<std::shared_ptr<Asset>(const JsonFieldReader&)>& read) const {
  const auto file = FindFile(path, ".json");
  if (!file) return nullptr;
  const auto text = ReadFileBounded(*file);
  if (!text.Ok()) {
    EngineLog::Error("broken data asset " + file->string() + ": " + text.Problem());
    return nullptr;
  }
  try {
    // Only JsonFieldError counts as a broken file here; any other exception from the reader passes
    // to the caller.
    return read(JsonFieldReader::Parse(text.text));
  } catch (const JsonFieldError& e) {
    EngineLog::Error("broken data asset " + file->string() + ": " + e.what());
    return nullptr;
  }
}

void AssetStore::Track(std::shared_ptr<LoadRequestBase> request) {
  // The shared pointer lets the load finish even if the caller drops its request.
  pending_.push_back({std::move(request), Runtime::Current().Frame()});
}

void AssetStore::FinishPending() {
  if (pending_.empty()) return;
  const std::int64_t frame = Runtime::Current().Frame();
  std::vector<Pending> batch;
  // Finishing a request may start further loads, which append to pending_; walking a separate
  // batch keeps the iteration valid.
  batch.swap(pending_);
  for (auto& p : batch) {
    // A request made in frame 7 stays queued during frame 7 and finishes in frame 8 at the
    // earliest.
    if (p.frame < frame) {
      p.request->Finish();
    } else {
      pending_.push_back(std::move(p));
    }
  }
}

}  // namespace platform
