/*
 * Fills one tile of the sound list and carries a tap through to the play view. SetData puts the
 * tile in one of three states: empty, advertisement or sound. OnClick opens an available sound at
 * once, or asks for a rewarded video whose callback unlocks the sound, reports it, clears the
 * screen and opens it. Both paths end in OpenSoundOnPlayView. Views are looked up by name at each
 * use, so the tile holds no view pointer.
 */
#include "selection/SoundCellItem.h"

#include <fmt/format.h>

#include <iterator>

#include "ads/AdsHelper.h"
#include "ads/AnalyticHelper.h"
#include "catalogue/GunDataController.h"
#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/EditorReferences.h"
#include "play/GunViewController.h"
#include "shell/BaseCustomUIView.h"
#include "shell/SimpleViewController.h"

namespace {

constexpr platform::Color kMagenta{1, 0, 1, 1};

BaseCustomUIView* View(const std::string& name) {
  return ServiceLocator::Instance().Resolve<SimpleViewController>().GetView(name);
}

// True only for a view that is fully shown. A missing view counts as not settled, so callers need
// no null check of their own.
bool IsSettled(const BaseCustomUIView* view) {
  return view != nullptr && !view->IsHidden() && !view->IsHiding() && !view->IsShowing();
}

void HideSoundList() {
  BaseCustomUIView* sounds = View(GameConstants::SELECT_GUN_VIEW_NAME);
  DLog::Log("Hide selectGunView " + std::string(sounds != nullptr ? platform::Name(sounds->State()) : "none"),
            kMagenta);
  // A list that is already hidden or in the middle of a transition is left alone.
  if (IsSettled(sounds)) sounds->InstantHide();
}

// A reward may come after the user has left the sound list: whatever full-screen view is shown then
// goes, so the play view is the only one on screen and the back key leads from it to the sound list.
void HideEveryViewBut(const BaseCustomUIView* kept) {
  for (BaseCustomUIView* view : ServiceLocator::Instance().Resolve<SimpleViewController>().ShownViews())
    if (view != kept) view->InstantHide();
}

void OpenOnPlayView(const std::shared_ptr<SoundConfig>& sound, bool isShowInter) {
  DLog::Log("openGunViewButton PointerUp", kMagenta);
  OpenSoundOnPlayView(sound, isShowInter);
}

}  // namespace

void OpenSoundOnPlayView(const std::shared_ptr<SoundConfig>& sound, bool isShowInter) {
  BaseCustomUIView* play = View(GameConstants::GUN_VIEW_NAME);
  if (play == nullptr) return;
  // The controller receives the sound before the view is shown. A play view without a
  // GunViewController is still shown, but gets no sound.
  if (auto* controller = play->Object().GetComponent<GunViewController>())
    controller->Init(sound, isShowInter);
  play->Show();
}

void SoundCellItem::OnFirstFrame() {
  GridItemView::OnFirstFrame();
  if (openGunViewButton != nullptr) openGunViewButton->onPointerClick.AddListener([this] { OnClick(); });
}

void SoundCellItem::SetData(std::shared_ptr<SoundConfig> soundConfig) {
  // Looked up here and not on the first frame, so a tile can be filled before its first frame has
  // run. Once found, the pointer is reused by later fills.
  if (_nameLocalize == nullptr && soundName != nullptr)
    _nameLocalize = soundName->Object().GetComponent<platform::LocalizedText>();
  _soundConfig = std::move(soundConfig);
  platform::SceneObject* slot = platform::ObjectOf(adsNativeView);
  if (!_soundConfig) {
    platform::SetActiveIfPresent(platform::ObjectOf(openGunViewButton), false);
    platform::SetActiveIfPresent(slot, false);
    // The content goes too: otherwise the last row's empty tile shows whatever sound its
    // recycled row showed before.
    platform::SetActiveIfPresent(_soundView, false);
    return;
  }
  // Runs for advertisement and sound tiles alike, before either branch uses the slot; an empty
  // tile has already returned.
  if (adsNativeView != nullptr) adsNativeView->Init();
  if (_soundConfig->type == SoundType::ADS) {
    platform::SetActiveIfPresent(platform::ObjectOf(openGunViewButton), false);
    platform::SetActiveIfPresent(slot, true);
    if (adsNativeView != nullptr) {
      adsNativeView->SetActive(true);
      adsNativeView->TryToShowAds();
    }
    return;
  }
  if (bgImage != nullptr) bgImage->raycastTarget = true;
  if (contentCanvasGroup != nullptr) contentCanvasGroup->interactable = true;
  if (mainCanvasGroup != nullptr) mainCanvasGroup->interactable = true;
  // Rows are recycled, so this tile may last have been empty or an advertisement. Each part those
  // states switched is set again here: content and button on, slot off.
  platform::SetActiveIfPresent(_soundView, true);
  if (adsNativeView != nullptr) adsNativeView->SetActive(false);
  platform::SetActiveIfPresent(platform::ObjectOf(openGunViewButton), true);
  platform::SetActiveIfPresent(slot, false);
  if (imageBGItem != nullptr) imageBGItem->sprite = _soundConfig->imageBG;
  if (soundVisual != nullptr) {
    soundVisual->sprite = _soundConfig->iconBtn;
    // Must follow the sprite assignment, since the native size is taken from the sprite now set.
    soundVisual->SetNativeSize();
  }
  if (_nameLocalize != nullptr) {
    // The term joins the type's name and the id with an underscore: id 3 of a type named X gives
    // "key_sound_name_X_3". Clearing keeps the string's capacity for the next fill.
    term_.clear();
    fmt::format_to(std::back_inserter(term_), "key_sound_name_{0}_{1}", SoundTypeName(_soundConfig->type),
                   _soundConfig->id);
    _nameLocalize->SetTerm(term_);
  }
  // The lock is read when the tile is filled, so an unlock made later shows at the next SetData.
  const bool unlocked = ServiceLocator::Instance().Resolve<GunDataController>().IsGunUnlocked(
      _soundConfig->type, _soundConfig->id);
  platform::SetActiveIfPresent(_lockView, !unlocked);
}

bool SoundCellItem::IsViewVisible() const { return IsSettled(View(GameConstants::SELECT_GUN_VIEW_NAME)); }

void SoundCellItem::HideSelectSoundView() { HideSoundList(); }

void SoundCellItem::ShowSoundView(bool isShowInter) { OpenOnPlayView(_soundConfig, isShowInter); }

void SoundCellItem::OnClick() {
  // Taps on an empty tile, or while the list is still moving in or out, are dropped. This also
  // stops a second tap from opening another sound once the list has been hidden.
  if (!_soundConfig || !IsViewVisible()) return;
  auto& services = ServiceLocator::Instance();
  const SoundType type = _soundConfig->type;
  const int id = _soundConfig->id;
  // With ADS_OFF a locked sound opens straight away, but OnUnlockNewGun is not called, so the
  // stored lock does not change.
  if (services.Resolve<GunDataController>().IsGunUnlocked(type, id) || GameConstants::ADS_OFF) {
    HideSelectSoundView();
    ShowSoundView(true);
    return;
  }
  // The reward may come after this tile has been refilled: it opens the sound it was asked for.
  services.Resolve<AdsHelper>().ShowVideoAds(
      GameConstants::UNLOCK_GUN_ADS_REQUEST_CODE + id, [sound = _soundConfig, type, id] {
        // Everything needed is captured by value and the tile itself is not, so the callback does
        // not depend on the tile still existing. That is why it calls the free functions and not
        // the members.
        auto& registry = ServiceLocator::Instance();
        registry.Resolve<GunDataController>().OnUnlockNewGun(type, id);
        registry.Resolve<AnalyticHelper>().UnlockGunEvent(std::to_string(id));
        HideSoundList();  // the next line hides the list as well; this one is kept for its log line
        HideEveryViewBut(View(GameConstants::GUN_VIEW_NAME));
        // The user has just watched a video, so no opening interstitial is asked for here, unlike
        // the direct path above.
        OpenOnPlayView(sound, false);
      });
}
