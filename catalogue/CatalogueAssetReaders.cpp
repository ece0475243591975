// The JSON forms of the three catalogue assets.
#include "catalogue/BackgroundDatabase.h"
#include "catalogue/ModeSoundData.h"
#include "catalogue/SoundDatabase.h"

namespace {

// When the read leaves the path unset, the result is a null sprite and the asset store is not
// asked.
std::shared_ptr<platform::Sprite> ReadSprite(const platform::JsonFieldReader& in, std::string_view name) {
  std::optional<std::string> path;
  in.Read(name, path);
  return path ? platform::AssetStore::SpriteAt(*path) : nullptr;
}

std::shared_ptr<platform::AudioClip> ReadClip(const platform::JsonFieldReader& in, std::string_view name) {
  std::optional<std::string> path;
  in.Read(name, path);
  return path ? platform::AssetStore::ClipAt(*path) : nullptr;
}

// An absent field yields the fallback, while a present one must be an exact member name: "GUN"
// gives SoundType::GUN, "gun" ends in Fail. The final dereference relies on Fail not returning.
SoundType ReadSoundType(const platform::JsonFieldReader& in, std::string_view name, SoundType fallback) {
  std::string text;
  if (!in.Has(name)) return fallback;
  try {
    in.Read(name, text);
  } catch (const platform::JsonFieldError&) {
    // A value that cannot be read as text is treated like an unknown name, so both cases end in
    // the same "a sound category name" failure.
    text.clear();
  }
  const auto type = SoundTypeFromName(text);
  if (!type) in.Fail(name, "a sound category name");
  return *type;
}

}  // namespace

void ReadDataAsset(const platform::JsonFieldReader& in, SoundDatabase& database) {
  // The table drives the reading, so a list added to kSoundLists is read with no change here.
  // Records are appended in file order, and lists already filled are not cleared.
  for (const SoundList& entry : kSoundLists) {
    for (const auto& record : in.Objects(entry.name)) {
      auto sound = std::make_shared<SoundConfig>();
      record.Read("id", sound->id);
      // The fallback is the record's own default, not the category of the list being read: a
      // record without "type" stays FARTING even inside "gunData".
      sound->type = ReadSoundType(record, "type", sound->type);
      record.Read("name", sound->name);
      record.Read("unlock", sound->unlock);
      sound->gamePlay = ReadSprite(record, "gamePlay");
      sound->iconBtn = ReadSprite(record, "iconBtn");
      sound->imageBG = ReadSprite(record, "imageBG");
      sound->soundEffect = ReadClip(record, "soundEffect");
      (database.*entry.list).push_back(std::move(sound));
    }
  }
}

void ReadDataAsset(const platform::JsonFieldReader& in, ModeSoundData& data) {
  for (const auto& record : in.Objects("modeSounds")) {
    auto tile = std::make_shared<ModeSound>();
    record.Read("id", tile->id);
    tile->soundType = ReadSoundType(record, "soundType", tile->soundType);
    tile->visual = ReadSprite(record, "visual");
    tile->bgSprite = ReadSprite(record, "bgSprite");
    record.Read("name", tile->name);
    record.Read("isNew", tile->isNew);
    data.modeSounds.push_back(std::move(tile));
  }
}

void ReadDataAsset(const platform::JsonFieldReader& in, BackgroundDatabase& database) {
  for (const auto& record : in.Objects("data")) {
    auto background = std::make_shared<BackgroundConfig>();
    record.Read("id", background->id);
    record.Read("isUnlock", background->isUnlock);
    background->sprite = ReadSprite(record, "sprite");
    background->UISprite = ReadSprite(record, "UISprite");
    database.data.push_back(std::move(background));
  }
}
