// The sound catalogue asset: sixteen lists of sounds, one per category, each in display order. Records
// are shared, so a change made through a copied list reaches the catalogue.
#pragma once

#include <memory>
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

  // A new list of every record, the sixteen lists concatenated in declaration order.
  List GetAllSoundData() const;
  // The category's own list; null for ADS and any value that is no category.
  List* ListOf(SoundType type);
};

// Reads the asset's JSON form: one member per list, each record with its fields; sprite and clip
// fields are resource paths.
void ReadDataAsset(const platform::JsonFieldReader& in, SoundDatabase& database);
