// The asset store: resources by path, loaded asynchronously. Data assets come from JSON files under
// the asset folders, audio clips from WAVE files, object templates from code that registers them;
// sprites are references by path. A data file larger than 8 MiB (BoundedRead.h) or nested deeper
// than 64 levels (JsonParse.h) is refused unread, with an error line naming it, like a broken one.
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/data/Asset.h"
#include "platform/data/AudioClip.h"
#include "platform/data/JsonFields.h"

namespace platform {

// The engine's generic asynchronous operation: a done flag and a progress value in 0..1.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool IsDone() const { return done_; }
  float Progress() const { return progress_; }

 protected:
  void MarkDone() {
    done_ = true;
    progress_ = 1.0f;
  }
  void SetProgress(float progress) { progress_ = progress; }

 private:
  bool done_ = false;
  float progress_ = 0.0f;
};

// A headless sprite: the path it is referred to by and its size in pixels, as the sprite sizes
// table of its asset folder gives it (0 by 0 when no table lists it).
class Sprite : public Asset {
 public:
  explicit Sprite(std::string path, int width = 0, int height = 0)
      : path_(std::move(path)), width_(width), height_(height) {}
  const std::string& Path() const { return path_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  std::string path_;
  int width_;
  int height_;
};

// An object template: the builder of an object tree, loaded by path like any other asset.
class PrefabAsset : public Asset {
 public:
  PrefabAsset(std::string path, Prefab prefab) : path_(std::move(path)), prefab_(std::move(prefab)) {}
  const std::string& Path() const { return path_; }
  const Prefab& GetPrefab() const { return prefab_; }

 private:
  std::string path_;
  Prefab prefab_;
};

// A data asset type D is read from "<path>.json" through a function found beside it:
//   void ReadDataAsset(const JsonFieldReader&, D&);   // may throw JsonFieldError
template <class D>
concept DataAssetType = std::derived_from<D, Asset> && std::default_initializable<D> &&
    requires(const JsonFieldReader& r, D& d) {
  ReadDataAsset(r, d);
};

class LoadRequestBase : public AsyncOperation {
 public:
  // Finishes the load now if it has not finished.
  virtual void Finish() = 0;
};

// One asynchronous load. It finishes by itself at the next frame's reactive phase; reading the asset
// before then finishes it at that moment. The asset is none for a missing path or another kind.
template <class T>
class LoadRequest : public LoadRequestBase {
 public:
  explicit LoadRequest(std::function<std::shared_ptr<Asset>()> resolve) : resolve_(std::move(resolve)) {}

  std::shared_ptr<T> GetAsset() {
    Finish();
    return asset_;
  }
  void Finish() override {
    if (IsDone()) return;
    asset_ = std::dynamic_pointer_cast<T>(resolve_());
    resolve_ = nullptr;
    MarkDone();
  }

 private:
  std::function<std::shared_ptr<Asset>()> resolve_;
  std::shared_ptr<T> asset_;
};

// Rules:
// - A path is looked up in the assets put into the store, then in the registered templates, then in
//   each asset folder of the search path in order; the first match wins.
// - Any path is a sprite: sprites are drawn by the engine from files this layer never reads. Its size
//   comes from the first table "Sprites/SpriteSizes.json" (path -> [width, height]) of the folders
//   that lists it; a table that cannot be read is an error line naming it.
// - A path that is absolute or climbs out with ".." finds nothing.
// - A loaded asset is kept: loading it again gives the same object.
// - A registered template builds its tree and then runs the runtime's TemplateFinish step over it.
// - A data file that is not valid JSON or has a field of the wrong kind is logged as an error line
//   naming the file, and the asset counts as missing.
class AssetStore {
 public:
  AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  // The current runtime's store.
  static AssetStore& Current();

  // The asset folders, searched in order.
  static void SetSearchPath(std::vector<std::filesystem::path> folders) {
    Current().folders_ = std::move(folders);
    Current().spriteSizes_.reset();
    Current().spriteTableRead_ = false;
  }
  static const std::vector<std::filesystem::path>& SearchPath() { return Current().folders_; }

  // Object templates live in code; each runtime registers its own, as it registers its popups'
  // templates (PopupDatabase), so a new runtime starts with none.
  static void RegisterPrefab(std::string path, Prefab prefab);

  // Puts an asset under a path in the current store, ahead of every file.
  static void Put(std::string path, std::shared_ptr<Asset> asset);

  template <class T>
  static std::shared_ptr<LoadRequest<T>> LoadAsync(std::string path) {
    auto request = std::make_shared<LoadRequest<T>>([path] { return Current().Resolve<T>(path); });
    Current().Track(request);
    return request;
  }

  // The asset now; none when missing.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(Current().Resolve<T>(path));
  }

  static std::shared_ptr<Sprite> SpriteAt(const std::string& path);
  // The clip at "<path>.wav"; none (with a warning line) when no folder holds it.
  static std::shared_ptr<AudioClip> ClipAt(const std::string& path);

 private:
  template <class T>
  std::shared_ptr<Asset> Resolve(const std::string& path) {
    if (auto found = Cached(path, typeid(T))) return found;
    std::shared_ptr<Asset> made;
    if constexpr (std::same_as<T, PrefabAsset>) {
      made = RegisteredPrefab(path);
    } else if constexpr (std::same_as<T, AudioClip>) {
      made = ReadClip(path, false);
    } else if constexpr (std::same_as<T, Sprite>) {
      made = MakeSprite(path);
    } else if constexpr (DataAssetType<T>) {
      made = ReadData(path, [](const JsonFieldReader& reader) {
        auto asset = std::make_shared<T>();
        ReadDataAsset(reader, *asset);
        return std::shared_ptr<Asset>(std::move(asset));
      });
    }
    if (made) cache_[{path, std::type_index(typeid(T))}] = made;
    return made;
  }

  std::shared_ptr<Asset> Cached(const std::string& path, const std::type_info& type) const;
  std::shared_ptr<Asset> RegisteredPrefab(const std::string& path) const;
  std::optional<std::filesystem::path> FindFile(const std::string& path, std::string_view extension) const;
  std::shared_ptr<Asset> ReadClip(const std::string& path, bool warnWhenMissing) const;
  std::shared_ptr<Asset> MakeSprite(const std::string& path);
  std::shared_ptr<Asset> ReadData(
      const std::string& path,
      const std::function<std::shared_ptr<Asset>(const JsonFieldReader&)>& read) const;
  void Track(std::shared_ptr<LoadRequestBase> request);
  void FinishPending();

  std::vector<std::filesystem::path> folders_;
  std::map<std::string, Prefab, std::less<>> prefabs_;
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> put_;
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> cache_;
  // The sprite sizes tables ("Sprites/SpriteSizes.json" of each folder), read at the first sprite.
  std::optional<std::map<std::string, std::pair<int, int>, std::less<>>> spriteSizes_;
  bool spriteTableRead_ = false;  // some folder has a sprite sizes table, so a sprite can be missing
  struct Pending {
    std::shared_ptr<LoadRequestBase> request;
    std::int64_t frame;  // the frame of the request: it finishes in a later one
  };
  std::vector<Pending> pending_;
};

}  // namespace platform
