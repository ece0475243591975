/*
 * Gathers and looks up the category lists through the member pointers in kSoundLists, so a list
 * missing from that table is neither gathered nor found.
 */
#include "catalogue/SoundDatabase.h"

SoundDatabase::List SoundDatabase::GetAllSoundData() const {
  List all;
  for (const SoundList& entry : kSoundLists) {
    const List& list = this->*entry.list;
    all.insert(all.end(), list.begin(), list.end());
  }
  return all;
}

SoundDatabase::List* SoundDatabase::ListOf(SoundType type) {
  for (const SoundList& entry : kSoundLists)
    if (entry.type == type) return &(this->*entry.list);
  return nullptr;
}
