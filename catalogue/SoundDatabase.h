// The sound catalogue asset: sixteen lists of sounds, one per category, each in display order. Records
// are shared, so a change made through a copied list reaches the catalogue.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "catalogue/SoundConfig.h"
#include "platform/data/Asset.h"
#include "platform/data/JsonFields.h"

class SoundDatabase : public platform::Asset {
 public:
  using List = std::vector<std::shared_ptr<SoundConfig>>;

  List chrismastData;
  List fartingData;
  List airHornData;
  List horrorData;
  List memeData;
  List taserData;
  List animalData;
  List gunData;
  List sirenData;
  List carHornData;
  List hairCutData;
  List doorBellData;
  List notificationData;
  List explosionData;
  List breakingData;
  List asmrData;

  // A new list of every record, the sixteen lists concatenated in the order of kSoundLists.
  List GetAllSoundData() const;
  // The category's own list; null for ADS and any value that is no category.
  List* ListOf(SoundType type);
};

// The sixteen lists, each once: its member name in the asset's JSON form, its category and the list.
// In declaration order, which is also the order of the bundled file.
struct SoundList {
  std::string_view name;
  SoundType type;
  SoundDatabase::List SoundDatabase::*list;
};
inline constexpr SoundList kSoundLists[] = {
    {"chrismastData", SoundType::CHRISMAST, &SoundDatabase::chrismastData},
    {"fartingData", SoundType::FARTING, &SoundDatabase::fartingData},
    {"airHornData", SoundType::AIRHORN, &SoundDatabase::airHornData},
    {"horrorData", SoundType::HORROR, &SoundDatabase::horrorData},
    {"memeData", SoundType::MEME, &SoundDatabase::memeData},
    {"taserData", SoundType::TASER, &SoundDatabase::taserData},
    {"animalData", SoundType::ANIMAL, &SoundDatabase::animalData},
    {"gunData", SoundType::GUN, &SoundDatabase::gunData},
    {"sirenData", SoundType::SIREN, &SoundDatabase::sirenData},
    {"carHornData", SoundType::CARHORN, &SoundDatabase::carHornData},
    {"hairCutData", SoundType::HAIRCUT, &SoundDatabase::hairCutData},
    {"doorBellData", SoundType::DOORBELL, &SoundDatabase::doorBellData},
    {"notificationData", SoundType::NOTIFICATION, &SoundDatabase::notificationData},
    {"explosionData", SoundType::EXPLOSION, &SoundDatabase::explosionData},
    {"breakingData", SoundType::BREAKING, &SoundDatabase::breakingData},
    {"asmrData", SoundType::ASMR, &SoundDatabase::asmrData},
};

// Reads the asset's JSON form: one member per list, each record with its fields; sprite and clip
// fields are resource paths.
void ReadDataAsset(const platform::JsonFieldReader& in, SoundDatabase& database);
