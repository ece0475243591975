/*
 * Tests the sound, mode and background catalogues in two ways. Records built by hand pin down the
 * rules: how lists are joined, which list a category owns, and how keys, prefab paths and
 * translation terms are formed. The bundled files are then loaded through the asset store and
 * compared with their own raw JSON, so a list, clip, picture or translation left out of the data
 * fails here. The last tests write damaged copies to temporary folders and expect a null result
 * with one error line that names the file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "AssetFolders.h"
#include "NestedJson.h"
#include "TestRuntime.h"
#include "catalogue/BackgroundDatabase.h"
#include "catalogue/CatalogueTerms.h"
#include "catalogue/ModeSoundData.h"
#include "catalogue/SoundConfigExtension.h"
#include "catalogue/SoundDatabase.h"
#include "catalogue/SoundKey.h"
#include "platform/data/Assets.h"

namespace {

std::shared_ptr<SoundConfig> Sound(SoundType type, int id) {
  auto s = std::make_shared<SoundConfig>();
  s->type = type;
  s->id = id;
  return s;
}

// The lists are filled in a different order from the one expected back, so the result shows the
// database's own order: 301 is CHRISMAST 1, 124 is GUN 4, then 280 and 281 are ASMR 0 and 1.
// Categories whose lists are empty add nothing.
TEST(CatalogueRecordsTest, AllSoundDataConcatenatesTheListsStartingWithChrismast) {
  SoundDatabase empty;
  EXPECT_TRUE(empty.GetAllSoundData().empty());
  SoundDatabase db;
  db.asmrData = {Sound(SoundType::ASMR, 0), Sound(SoundType::ASMR, 1)};
  db.chrismastData = {Sound(SoundType::CHRISMAST, 1)};
  db.gunData = {Sound(SoundType::GUN, 4)};
  std::vector<int> keys;
  for (const auto& s : db.GetAllSoundData()) keys.push_back(SoundKey(s->type, s->id));
  EXPECT_EQ(keys, (std::vector<int>{301, 124, 280, 281}));
  EXPECT_EQ(db.asmrData.size(), 2u) << "the asset's lists stay as they were";
  // A category without a list, or a number cast from outside the listed categories, gives null and
  // not an empty list, so callers can tell the two apart.
  EXPECT_EQ(db.ListOf(SoundType::ADS), nullptr);
  EXPECT_EQ(db.ListOf(static_cast<SoundType>(16)), nullptr);
  EXPECT_EQ(db.ListOf(SoundType::GUN), &db.gunData);
}

// Neighbouring categories lie twenty keys apart, and the key is the category's start plus the id:
// GUN starts at 120, so GUN 9 is 129, and SIREN 19 at 159 sits just below CARHORN 0 at 160. Some
// categories put the id in the prefab path, others share one prefab whatever the id. In the limit
// case AIRHORN starts at 20, so 2147483647 + 20 wraps to -2147483629.
TEST(CatalogueRecordsTest, PrefabPathsKeysAndTerms) {
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    SoundType type;
    int id;
    const char* path;
    int key;
  } cases[] = {
      {SoundType::CHRISMAST, 1, "Anims/CHRISMAST/CHRISMAST 1", 301},
      {SoundType::ASMR, 0, "Anims/ASMR/ASMR 0", 280},
      {SoundType::HORROR, 3, "Anims/HORROR/HORROR 3", 43},
      {SoundType::FARTING, 0, "Anims/FARTING/FARTING 0", 0},
      {SoundType::MEME, 7, "Anims/MEME/MEME", 67},
      {SoundType::GUN, 0, "Anims/GunFx/Gun FX", 120},
      {SoundType::GUN, 9, "Anims/GunFx/Gun FX", 129},
      {SoundType::TASER, 2, "Anims/TaserFX/Taser FX", 82},
      {SoundType::EXPLOSION, 4, "Anims/ExplosionFX/Explosion FX", 244},
      {SoundType::SIREN, 19, "Anims/SIREN/SIREN", 159},
      {SoundType::CARHORN, 0, "Anims/CARHORN/CARHORN", 160},
      {SoundType::ASMR, 19, "Anims/ASMR/ASMR 19", 299},
      // Numbers at the 32-bit limits wrap around rather than overflow.
      {SoundType::AIRHORN, 2147483647, "Anims/AIRHORN/AIRHORN 2147483647", -2147483629},
      {SoundType::CHRISMAST, 2147483600, "Anims/CHRISMAST/CHRISMAST 2147483600", -2147483396},
      {SoundType::FARTING, kMin, "Anims/FARTING/FARTING -2147483648", kMin},
  };
  for (const auto& c : cases) {
    SoundConfig s;
    s.type = c.type;
    s.id = c.id;
    EXPECT_EQ(SoundConfigExtension::GetPrefabPath(s), c.path);
    EXPECT_EQ(SoundKey(c.type, c.id), c.key) << c.path;
  }
  EXPECT_EQ(CatalogueTerms::SoundName(SoundType::AIRHORN, 2), "key_sound_name_AIRHORN_2");
  EXPECT_EQ(CatalogueTerms::ModeName(SoundType::CHRISMAST), "key_mode_CHRISMAST");
  EXPECT_EQ(CatalogueTerms::GunName(SoundType::GUN, 3), "key_gun_name_GUN_3");
}

class BundledCatalogueTest : public testing_support::RuntimeFixture {
 protected:
  void SetUp() override { platform::AssetStore::SetSearchPath(testing_support::BundledAssetFolders()); }
};

// Reads a bundled file as raw text without the asset store, giving the tests a second view of the
// data to compare with what was loaded. A file that cannot be opened yields an empty string.
std::string BundledFile(const std::string& path) {
  std::ifstream in(std::filesystem::path(PRANK_BUNDLED_ASSETS_DIR) / path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(BundledCatalogueTest, LoadsEveryListOfTheFileWhereItsCategoryFindsItAndEverySoundHasAClip) {
  auto db = platform::AssetStore::Load<SoundDatabase>("Database/SoundDatabase");
  ASSERT_NE(db, nullptr);
  // The file, read field by field, holds the catalogue's sixteen lists in their order, none empty.
  const auto file = platform::JsonFieldReader::Parse(BundledFile("Database/SoundDatabase.json"));
  std::vector<std::string> names;
  for (const SoundList& entry : kSoundLists) {
    names.emplace_back(entry.name);
    // Each table entry carries a pointer to a database member, and this applies it to the loaded
    // object. Comparing addresses below proves that ListOf() returns that very list and not an
    // equal copy.
    const SoundDatabase::List& list = (*db).*entry.list;
    EXPECT_EQ(db->ListOf(entry.type), &list) << entry.name;
    EXPECT_FALSE(list.empty()) << entry.name;
    EXPECT_EQ(list.size(), file.Objects(entry.name).size()) << entry.name;
    for (const auto& s : list) EXPECT_EQ(s->type, entry.type) << entry.name << " " << s->id;
  }
  EXPECT_EQ(file.Names(), names);

  std::set<int> keys;
  std::set<SoundType> lockedIn;
  std::set<std::pair<std::int64_t, std::string>> clips;
  for (const auto& s : db->GetAllSoundData()) {
    // Ids have to stay below 20 or keys would run into the next category: FARTING 20 would get key
    // 20, the same as AIRHORN 0. The set insert then catches an id used twice within a category.
    EXPECT_TRUE(s->id >= 0 && s->id < 20);
    EXPECT_TRUE(keys.insert(SoundKey(s->type, s->id)).second) << "duplicate key " << SoundKey(s->type, s->id);
    // Collects categories and not sounds, so the check below asks for locked sounds spread over at
    // least three categories.
    if (!s->unlock) lockedIn.insert(s->type);
    ASSERT_NE(s->soundEffect, nullptr) << CatalogueTerms::SoundName(s->type, s->id);
    EXPECT_GE(s->soundEffect->Length(), 0.3f);
    EXPECT_LE(s->soundEffect->Length(), 2.0f);
    clips.insert({s->soundEffect->SampleFrames(), s->soundEffect->Path()});
  }
  EXPECT_GE(lockedIn.size(), 3u);
  EXPECT_TRUE(log.Lines().empty());

  const auto modes = platform::AssetStore::Load<ModeSoundData>("Database/ModeSoundData");
  ASSERT_NE(modes, nullptr);
  EXPECT_GE(modes->modeSounds.size(), 15u);
  // Id 1 marks the wide tile, whose picture width the next test measures, so exactly one tile may
  // carry it.
  int wide = 0, fresh = 0;
  for (const auto& m : modes->modeSounds) {
    wide += m->id == 1 ? 1 : 0;
    fresh += m->isNew ? 1 : 0;
  }
  EXPECT_EQ(wide, 1);
  EXPECT_GT(fresh, 0);
}

// Every picture of a sound and of a category tile exists with its size, so tiles can take their
// native sizes; the wide tile's pictures are wider than the others.
TEST_F(BundledCatalogueTest, EverySpriteOfTheCatalogueHasItsSize) {
  auto db = platform::AssetStore::Load<SoundDatabase>("Database/SoundDatabase");
  auto modes = platform::AssetStore::Load<ModeSoundData>("Database/ModeSoundData");
  ASSERT_TRUE(db && modes);
  // The null check comes first, so a missing sprite fails the expectation instead of crashing the
  // test. The message then falls back to the sound's term, as there is no path to print.
  const auto sized = [](const std::shared_ptr<platform::Sprite>& sprite) {
    return sprite != nullptr && sprite->Width() > 0 && sprite->Height() > 0;
  };
  for (const auto& s : db->GetAllSoundData())
    for (const auto& sprite : {s->iconBtn, s->imageBG, s->gamePlay})
      EXPECT_TRUE(sized(sprite)) << (sprite ? sprite->Path() : CatalogueTerms::SoundName(s->type, s->id));
  for (const auto& m : modes->modeSounds) {
    EXPECT_TRUE(sized(m->visual) && sized(m->bgSprite)) << CatalogueTerms::ModeName(m->soundType);
    if (m->id == 1) {
      EXPECT_GT(m->visual->Width(), 382) << "the wide tile";
    }
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BundledCatalogueTest, EveryLanguageTranslatesEveryTermTheCatalogueForms) {
  auto db = platform::AssetStore::Load<SoundDatabase>("Database/SoundDatabase");
  auto modes = platform::AssetStore::Load<ModeSoundData>("Database/ModeSoundData");
  ASSERT_TRUE(db && modes);
  for (const char* language : {"English", "French", "Spanish"}) {
    // The tables are parsed straight from the files, so a missing term shows up as missing and
    // cannot be hidden by any fallback at lookup. A gun name is required for every sound, whatever
    // its category.
    const auto table =
        platform::JsonFieldReader::Parse(BundledFile("Localization/" + std::string(language) + ".json"));
    for (const auto& m : modes->modeSounds)
      EXPECT_TRUE(table.Has(CatalogueTerms::ModeName(m->soundType))) << language;
    for (const auto& s : db->GetAllSoundData()) {
      EXPECT_TRUE(table.Has(CatalogueTerms::SoundName(s->type, s->id))) << language;
      EXPECT_TRUE(table.Has(CatalogueTerms::GunName(s->type, s->id))) << language;
    }
    for (const char* term :
         {"key_ads_unavail", "key_try_again", "key_alert", "key_camera_permission_message"})
      EXPECT_TRUE(table.Has(term)) << language << " " << term;
  }
}

// Turns the typed load into a plain function from path to bool, so the table below can hold one
// pointer type for three different record classes.
template <class D>
bool Loads(const char* path) {
  return platform::AssetStore::Load<D>(path) != nullptr;
}

// Each bundled catalogue file with 100,000 levels of arrays in its first or in its last member: it is
// refused as a broken file is, before any of it is built.
TEST_F(BundledCatalogueTest, ACatalogueFileNestedTooDeepIsReportedAndTreatedAsMissing) {
  const std::string deep = testing_support::NestedArrays(100'000);
  const struct {
    const char* path;
    bool (*loads)(const char*);
  } files[] = {{"Database/SoundDatabase", Loads<SoundDatabase>},
               {"Database/ModeSoundData", Loads<ModeSoundData>},
               {"Database/BackgroundDatabase", Loads<BackgroundDatabase>}};
  for (const auto& f : files) {
    std::ifstream in(std::filesystem::path(PRANK_BUNDLED_ASSETS_DIR) / (std::string(f.path) + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    for (const auto member : {testing_support::Member::First, testing_support::Member::Last}) {
      const std::string file = testing_support::WithMemberValue(text.str(), member, deep);
      testing_support::TempFolder folder;
      const auto written = folder.Path() / (std::string(f.path) + ".json");
      std::filesystem::create_directories(written.parent_path());
      // The stream is a temporary that closes at the end of this statement, so the whole file is
      // on disk before it is loaded.
      std::ofstream(written) << file;
      // The temporary folder is the only one searched. With the bundled folders still listed, the
      // intact file could be found and hide the failure.
      platform::AssetStore::SetSearchPath({folder.Path()});
      log.Clear();
      const char* where = member == testing_support::Member::First ? " first" : " last";
      EXPECT_FALSE(f.loads(f.path)) << f.path << where;
      EXPECT_EQ(log.Tagged(), std::vector<std::string>{"error broken data asset " + written.string() +
                                                       ": nested deeper than 64 levels"})
          << f.path << where;
    }
  }
}

// The first entry is valid and only the second names an unknown category, yet the load returns
// null: one bad field rejects the file as a whole. The index in the error counts from zero, so
// modeSounds[1] is the second entry.
TEST_F(BundledCatalogueTest, AWrongFieldKindIsReportedWithTheFileAndTreatedAsMissing) {
  testing_support::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "Database");
  std::ofstream(folder.Path() / "Database/ModeSoundData.json")
      << R"({"modeSounds":[{"id":1,"soundType":"FARTING"},{"id":2,"soundType":"LASER"}]})";
  platform::AssetStore::SetSearchPath({folder.Path()});
  EXPECT_EQ(platform::AssetStore::Load<ModeSoundData>("Database/ModeSoundData"), nullptr);
  EXPECT_EQ(log.Tagged(),
            std::vector<std::string>{"error broken data asset " +
                                     (folder.Path() / "Database/ModeSoundData.json").string() +
                                     ": field \"modeSounds[1].soundType\": expected a sound category name"});
}

}  // namespace
