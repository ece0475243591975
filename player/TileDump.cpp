/*
 * Words the state of a selection tile or native advertisement slot as a suffix for the object's
 * `dump` line. TileState tries the components in a fixed order and stops at the first it finds, so
 * an object gets one suffix at most. An object with none of them gets an empty string, which a
 * caller can append without a test.
 */
#include "player/TileDump.h"

#include "ads/AdsNativeView.h"
#include "platform/ui/Text.h"
#include "player/CommandWords.h"
#include "selection/ModeCellItem.h"
#include "selection/SoundCellItem.h"

namespace player {
namespace {

bool On(const platform::SceneObject* object) { return object != nullptr && object->ActiveSelf(); }

std::string Quoted(const platform::Text* text) {
  return player::Quoted(text != nullptr ? text->GetText() : std::string());
}

std::string SlotState(const AdsNativeView& slot) {
  // The order decides: a slot that is off reports so whatever its contents, and active contents
  // win over a loading mark that is still active.
  if (!slot.Object().ActiveSelf() || !slot.IsActive()) return " native=off";
  if (On(slot.adsNativeContents)) return " native=shown headline=" + Quoted(slot.adsHeadLine);
  if (On(slot.loadingGameObject)) return " native=loading";
  return " native=placeholder";
}

}  // namespace

std::string TileState(const platform::SceneObject& object) {
  if (const auto* sound = object.GetComponent<SoundCellItem>()) {
    const auto& record = sound->Record();
    // A cell may have no record yet, so this test has to come before the record is read.
    if (!record) return " tile=empty";
    if (record->type == SoundType::ADS) return " tile=ad";
    return " tile=sound name=" + Quoted(sound->soundName) + (On(sound->_lockView) ? " lock=on" : " lock=off");
  }
  if (const auto* mode = object.GetComponent<ModeCellItem>()) {
    const auto& record = mode->Record();
    if (!record) return " tile=empty";
    if (record->id == ModeSound::kAdvertisementTileId) return " tile=ad";
    const bool badge = mode->_imageIsNew != nullptr && mode->_imageIsNew->Object().ActiveSelf();
    return " tile=category name=" + Quoted(mode->modeSoundName) + (badge ? " badge=on" : " badge=off");
  }
  if (const auto* slot = object.GetComponent<AdsNativeView>()) return SlotState(*slot);
  return "";
}

}  // namespace player
