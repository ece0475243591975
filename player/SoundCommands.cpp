/*
 * Opens a catalogue sound on the play view from a script line. RunSoundCommand parses the words,
 * looks up the view and the sound through the service locator and makes its checks before it
 * touches a view, so a refused command leaves the screen as it was. Only then are the list views
 * hidden and the sound opened.
 */
#include "player/SoundCommands.h"

#include "catalogue/GunDataController.h"
#include "catalogue/SoundType.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "play/GunViewController.h"
#include "player/CommandWords.h"
#include "selection/SoundCellItem.h"
#include "shell/BaseCustomUIView.h"
#include "shell/SimpleViewController.h"

namespace player {
namespace {

constexpr const char* kUsage = "open needs a category and a sound number: open CATEGORY ID";

// A category without a list and empty entries in a list are both tolerated. The first entry with
// the id wins, and null means none was found.
std::shared_ptr<SoundConfig> FindSound(GunDataController& store, SoundType type, int id) {
  if (SoundDatabase::List* sounds = store.GetSoundByType(type))
    for (const auto& sound : *sounds)
      if (sound && sound->id == id) return sound;
  return nullptr;
}

}  // namespace

bool RunSoundCommand(std::string_view line, std::string& error) {
  const auto words = Words(line);
  if (words.empty() || words[0] != "open") return false;
  // A wrong number of words leaves idText empty, so it ends in the same usage error as a bad
  // number. The code below relies on that: words[1] may be read only once three words are certain.
  const std::string_view idText = words.size() == 3 ? words[2] : std::string_view{};
  const auto parsedId = WholeNumber<int>(idText);
  if (!parsedId) {
    error = kUsage;
    return true;
  }
  const int id = *parsedId;
  // Starts the later messages with the command as typed, for example "open FARTING 7: it is
  // locked".
  const std::string prefix = "open " + std::string(words[1]) + " " + std::string(idText) + ": ";
  const auto type = SoundTypeFromName(words[1]);
  if (!type) {
    error = prefix + "no such category";
    return true;
  }
  auto& services = ServiceLocator::Instance();
  auto& views = services.Resolve<SimpleViewController>();
  BaseCustomUIView* play = views.GetView(GameConstants::GUN_VIEW_NAME);
  // The controller is needed only as proof that the play view is ready; the sound is not handed to
  // it here.
  auto* controller = play != nullptr ? play->Object().GetComponent<GunViewController>() : nullptr;
  if (controller == nullptr) {
    error = prefix + "the play view is not loaded yet";
    return true;
  }
  auto& store = services.Resolve<GunDataController>();
  const auto sound = FindSound(store, *type, id);
  if (!sound) {
    error = prefix + "the catalogue has no such sound";
    return true;
  }
  // Either source is enough: the catalogue entry's own flag or the unlock recorded in the store.
  // The command never unlocks anything itself.
  if (!sound->unlock && !store.IsGunUnlocked(*type, id)) {
    error = prefix + "it is locked";
    return true;
  }
  // As from a tile: the play view is hidden while a list is shown.
  if (!play->IsHidden()) {
    error = prefix + "the play view is shown already";
    return true;
  }
  // The list shown stands for the one the user reached the sound's tile on; the tile hides its list
  // and then opens the sound as here.
  for (const std::string& name : {GameConstants::SELECT_MODE_VIEW_NAME, GameConstants::SELECT_GUN_VIEW_NAME})
    if (BaseCustomUIView* view = views.GetView(name);
        view != nullptr && (view->IsVisible() || view->IsShowing()))
      view->InstantHide();
  OpenSoundOnPlayView(sound, true);
  return true;
}

}  // namespace player
