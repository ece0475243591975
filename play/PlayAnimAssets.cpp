/*
 * Registers the prefabs of the animated objects and of the two tutorial guides under the paths by
 * which they are loaded later. The animated ones come from a table of category sizes: each type
 * and number is turned into a path, and each different path is registered once.
 */
#include <set>
#include <string>

#include "catalogue/SoundConfigExtension.h"
#include "foundation/GameConstants.h"
#include "platform/core/Transform.h"
#include "platform/data/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Skeleton.h"
#include "platform/ui/Text.h"
#include "play/PlayViewAssets.h"

namespace {

// Editor data: how many sounds each category of the bundled catalogue holds (numbered from 1).
struct CategorySize {
  SoundType type;
  int count;
};
// The numbers run without gaps from 1 to the count, so FARTING covers 1 to 7. A count that is too
// low leaves the last sounds without a registration of their own.
constexpr CategorySize kBundledSounds[] = {
    {SoundType::FARTING, 7},   {SoundType::AIRHORN, 5},  {SoundType::HORROR, 10},
    {SoundType::MEME, 15},     {SoundType::TASER, 10},   {SoundType::ANIMAL, 10},
    {SoundType::GUN, 10},      {SoundType::SIREN, 10},   {SoundType::CARHORN, 5},
    {SoundType::HAIRCUT, 5},   {SoundType::DOORBELL, 5}, {SoundType::NOTIFICATION, 5},
    {SoundType::EXPLOSION, 5}, {SoundType::BREAKING, 5}, {SoundType::ASMR, 10},
    {SoundType::CHRISMAST, 3},
};

// An animated object: a skeleton with the speaking and idle animations, named after its file.
platform::Prefab AnimatedObject(std::string name) {
  // The name is copied into the builder, which outlives this call.
  return [name](platform::SceneObject& root) {
    root.SetName(name);
    root.AddComponent<platform::Transform>();
    root.AddComponent<platform::SkeletonAnimation>();
  };
}

}  // namespace

void RegisterAnimatedObjectAssets() {
  std::set<std::string> done;
  for (const CategorySize& category : kBundledSounds) {
    for (int id = 1; id <= category.count; ++id) {
      SoundConfig sound;
      sound.type = category.type;
      sound.id = id;
      const std::string path = SoundConfigExtension::GetPrefabPath(sound);
      // The set refuses a path it already holds. Nothing is lost by skipping it, as the object is
      // built from the path alone.
      if (!done.insert(path).second) continue;  // a category that shares one object
      // The name is what follows the last slash: "A/B" gives "B". Without a slash rfind gives
      // npos, adding 1 wraps to 0, and the whole path is the name.
      platform::AssetStore::RegisterPrefab(path, AnimatedObject(path.substr(path.rfind('/') + 1)));
    }
  }
}

void RegisterTutorialAssets() {
  platform::AssetStore::RegisterPrefab(GameConstants::PREFAB_HAND, [](platform::SceneObject& root) {
    root.SetName("Hand");
    root.AddComponent<platform::RectTransform>();
    root.AddComponent<platform::Image>().sprite = platform::AssetStore::SpriteAt("Sprites/Tut/Hand");
  });
  platform::AssetStore::RegisterPrefab(GameConstants::PREFAB_TAP_TO_SHOOT, [](platform::SceneObject& root) {
    root.SetName("TapToShoot");
    root.AddComponent<platform::RectTransform>();
    root.AddComponent<platform::Text>();
    // The label gets its wording from a term, not from a fixed text.
    root.AddComponent<platform::LocalizedText>(GameConstants::TAP_TO_FIRE);
  });
}
