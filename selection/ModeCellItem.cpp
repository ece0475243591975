/*
 * Turns a category record into a tile and moves the user from the category list to the sound list.
 * SetData has three outcomes, nothing, an advertisement or a category, and switches the tile's
 * parts to suit, since rows are recycled. OnClick uses the stored record to prepare the sound list
 * and then clears the record's new flag, which ActiveIconNewForFirstTime reads on later fills.
 */
#include "selection/ModeCellItem.h"

#include <iterator>

#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "foundation/SettingController.h"
#include "platform/core/EditorReferences.h"
#include "selection/SelectGunViewController.h"
#include "shell/BaseCustomUIView.h"
#include "shell/SimpleViewController.h"

namespace {

// The id of the one category laid out with its sprites' own sizes.
constexpr int kWideTileId = 1;

}  // namespace

void ModeCellItem::OnFirstFrame() {
  GridItemView::OnFirstFrame();
  if (openButton != nullptr) openButton->onPointerClick.AddListener([this] { OnClick(); });
}

void ModeCellItem::SetData(std::shared_ptr<ModeSound> modeSound) {
  // These three lookups are cached at the first fill; a part that is not set stays null and is
  // skipped below.
  if (_imageBgItemRectTransform == nullptr && imageBGItem != nullptr)
    _imageBgItemRectTransform = imageBGItem->Object().GetComponent<platform::RectTransform>();
  if (iconImagRectTransform == nullptr && iconImage != nullptr)
    iconImagRectTransform = iconImage->Object().GetComponent<platform::RectTransform>();
  if (_nameLocalize == nullptr && modeSoundName != nullptr)
    _nameLocalize = modeSoundName->Object().GetComponent<platform::LocalizedText>();
  _modeSound = std::move(modeSound);
  // Also leaves _modeSound null, which makes OnClick ignore the tile.
  if (!_modeSound) {
    platform::SetActiveIfPresent(platform::ObjectOf(openButton), false);
    platform::SetActiveIfPresent(platform::ObjectOf(adsNativeView), false);
    // The content goes too: otherwise the last row's empty tile shows whatever category its
    // recycled row showed before.
    platform::SetActiveIfPresent(_modeSoundView, false);
    platform::SetActiveIfPresent(platform::ObjectOf(imageBG), false);
    return;
  }
  if (adsNativeView != nullptr) adsNativeView->Init();
  // The open button is off here, so an advertisement tile does not lead to a sound list.
  if (_modeSound->id == ModeSound::kAdvertisementTileId) {
    platform::SetActiveIfPresent(platform::ObjectOf(openButton), false);
    platform::SetActiveIfPresent(platform::ObjectOf(adsNativeView), true);
    if (adsNativeView != nullptr) {
      adsNativeView->SetActive(true);
      adsNativeView->TryToShowAds();
    }
    return;
  }
  // Sprites go in before the sizing below, because SetNativeSize measures the sprite in place.
  if (imageBGItem != nullptr) imageBGItem->sprite = _modeSound->bgSprite;
  if (iconImage != nullptr) iconImage->sprite = _modeSound->visual;
  platform::SetActiveIfPresent(platform::ObjectOf(imageBG), true);
  platform::SetActiveIfPresent(_modeSoundView, true);
  platform::SetActiveIfPresent(platform::ObjectOf(adsNativeView), false);
  platform::SetActiveIfPresent(platform::ObjectOf(openButton), true);
  if (_nameLocalize != nullptr) {
    term_.assign("key_mode_");
    term_.append(SoundTypeName(_modeSound->soundType));
    _nameLocalize->SetTerm(term_);
  }
  if (_modeSound->id == kWideTileId) {
    // Undoes the activation a few lines up: the wide tile is shown without imageBG.
    platform::SetActiveIfPresent(platform::ObjectOf(imageBG), false);
    if (iconImage != nullptr) iconImage->SetNativeSize();
    if (imageBGItem != nullptr) imageBGItem->SetNativeSize();
    if (_imageBgItemRectTransform != nullptr) _imageBgItemRectTransform->SetAnchoredPosition({0, -12});
  } else {
    if (_imageBgItemRectTransform != nullptr) _imageBgItemRectTransform->SetSizeDelta(kBgItemSize);
    if (iconImagRectTransform != nullptr) iconImagRectTransform->SetSizeDelta(kIconSize);
  }
  ActiveIconNewForFirstTime(*_modeSound);
}

// Both conditions are needed: with an open count of 2, even a category still marked new shows no
// badge.
void ModeCellItem::ActiveIconNewForFirstTime(const ModeSound& modeSound) {
  const bool firstLaunch = ServiceLocator::Instance().Resolve<SettingController>().OpenCount() == 1;
  platform::SetActiveIfPresent(platform::ObjectOf(_imageIsNew), firstLaunch && modeSound.isNew);
}

void ModeCellItem::OnClick() {
  if (!_modeSound) return;
  auto& views = ServiceLocator::Instance().Resolve<SimpleViewController>();
  BaseCustomUIView* modes = views.GetView(GameConstants::SELECT_MODE_VIEW_NAME);
  // Taps count only while the category list is fully shown. One during its show or hide animation
  // is dropped, so two quick taps cannot open two categories.
  if (modes == nullptr || modes->IsHidden() || modes->IsHiding() || modes->IsShowing()) return;
  modes->InstantHide();
  if (BaseCustomUIView* sounds = views.GetView(GameConstants::SELECT_GUN_VIEW_NAME)) {
    // Init comes before Show because it builds the category's list copy, and the list reloads from
    // that copy when the view shows.
    if (auto* controller = sounds->Object().GetComponent<SelectGunViewController>())
      controller->Init(_modeSound->soundType);
    sounds->Show();
  }
  // Kept in memory only, on the catalogue's own record: the badge stays off for the rest of the run.
  if (_modeSound->isNew) {
    _modeSound->isNew = false;
    // Hidden directly, as the tile is not refilled by the tap.
    platform::SetActiveIfPresent(platform::ObjectOf(_imageIsNew), false);
  }
}
