#include "catalogue/SoundDatabase.h"

SoundDatabase::List SoundDatabase::GetAllSoundData() const {
  List all;
  for (const List* list : {&chrismastData, &fartingData, &airHornData, &horrorData, &memeData, &taserData,
                           &animalData, &gunData, &sirenData, &carHornData, &hairCutData, &doorBellData,
                           &notificationData, &explosionData, &breakingData, &asmrData})
    all.insert(all.end(), list->begin(), list->end());
  return all;
}

SoundDatabase::List* SoundDatabase::ListOf(SoundType type) {
  switch (type) {
    case SoundType::FARTING:
      return &fartingData;
    case SoundType::AIRHORN:
      return &airHornData;
    case SoundType::HORROR:
      return &horrorData;
    case SoundType::MEME:
      return &memeData;
    case SoundType::TASER:
      return &taserData;
    case SoundType::ANIMAL:
      return &animalData;
    case SoundType::GUN:
      return &gunData;
    case SoundType::SIREN:
      return &sirenData;
    case SoundType::CARHORN:
      return &carHornData;
    case SoundType::HAIRCUT:
      return &hairCutData;
    case SoundType::DOORBELL:
      return &doorBellData;
    case SoundType::NOTIFICATION:
      return &notificationData;
    case SoundType::EXPLOSION:
      return &explosionData;
    case SoundType::BREAKING:
      return &breakingData;
    case SoundType::ASMR:
      return &asmrData;
    case SoundType::CHRISMAST:
      return &chrismastData;
    case SoundType::ADS:
      return nullptr;
  }
  return nullptr;
}
