/*
 * Fills one sound tile and decides what a tap on it does. SetData stores the record and sets the
 * tile's parts from it, and OnClick later works from that stored record. The tap is connected
 * once, so a recycled tile acts on whatever it was last given. Both methods ask GunDataController
 * about the lock, at their own moment.
 */
#include "selection/GunRowView.h"

#include <fmt/format.h>

#include "catalogue/GunDataController.h"
#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/EditorReferences.h"
#include "platform/core/Transform.h"
#include "platform/ui/PopupDatabase.h"
#include "selection/SoundCellItem.h"
#include "selection/UnlockNewWeaponPopup.h"
#include "shell/BaseCustomUIView.h"
#include "shell/BehavioursOnShow.h"
#include "shell/PopupStackRegistry.h"
#include "shell/SimpleViewController.h"

namespace {

constexpr platform::Color kMagenta{1, 0, 1, 1};

}  // namespace

void GunRowView::OnFirstFrame() {
  GridItemView::OnFirstFrame();
  if (openGunViewButton != nullptr) openGunViewButton->onPointerClick.AddListener([this] { OnClick(); });
}

// With null the content is switched off and the tap does nothing. An ADS record returns early,
// before the picture, name and lock are worked out.
void GunRowView::SetData(std::shared_ptr<SoundConfig> soundConfig) {
  // The lookup happens at the first fill, so it does not depend on OnFirstFrame having run, and
  // later fills reuse the result.
  if (_nameLocalize == nullptr && gunName != nullptr)
    _nameLocalize = gunName->Object().GetComponent<platform::LocalizedText>();
  _gunConfig = std::move(soundConfig);
  platform::SetActiveIfPresent(content, _gunConfig != nullptr);
  if (!_gunConfig) return;
  if (_gunConfig->type == SoundType::ADS) {
    platform::SetActiveIfPresent(gunView, false);
    platform::SetActiveIfPresent(lockView, false);
    return;
  }
  if (bgImage != nullptr) bgImage->raycastTarget = true;
  if (contentCanvasGroup != nullptr) contentCanvasGroup->interactable = true;
  platform::SetActiveIfPresent(gunView, true);
  platform::SetActiveIfPresent(fakeAdsView, false);
  if (adsNativeView != nullptr) adsNativeView->SetActive(false);
  // The term joins type name and id: a type named X with id 4 gives "key_gun_name_X_4".
  if (_nameLocalize != nullptr)
    _nameLocalize->SetTerm(
        fmt::format("key_gun_name_{0}_{1}", SoundTypeName(_gunConfig->type), _gunConfig->id));
  if (gunVisual != nullptr) {
    gunVisual->sprite = _gunConfig->iconBtn;
    if (auto* transform = gunVisual->Object().GetComponent<platform::Transform>())
      transform->localEulerAngles = {180, 0, -90};
    // Must follow the sprite assignment, because the native size is taken from the current sprite.
    gunVisual->SetNativeSize();
  }
  platform::SetActiveIfPresent(
      lockView, !ServiceLocator::Instance().Resolve<GunDataController>().IsGunUnlocked(_gunConfig->type,
                                                                                       _gunConfig->id));
}

void GunRowView::OnClick() {
  if (!_gunConfig) return;
  auto& services = ServiceLocator::Instance();
  // Asked again at the tap, since lockView only reflects the state at the last fill.
  if (services.Resolve<GunDataController>().IsGunUnlocked(_gunConfig->type, _gunConfig->id)) {
    auto& views = services.Resolve<SimpleViewController>();
    BaseCustomUIView* sounds = views.GetView(GameConstants::SELECT_GUN_VIEW_NAME);
    DLog::Log(
        "Hide selectGunView " + std::string(sounds != nullptr ? platform::Name(sounds->State()) : "none"),
        kMagenta);
    // A second tap while the list is leaving ends here, so the play view is not opened twice.
    if (sounds == nullptr || sounds->IsHidden() || sounds->IsHiding()) return;
    sounds->InstantHide();
    DLog::Log("openGunViewButton PointerUp", kMagenta);
    OpenSoundOnPlayView(_gunConfig, true);
    return;
  }
  platform::Ref<platform::PopupContainer> popup =
      platform::PopupDatabase::Fetch(GameConstants::POPUP_UNLOCK_NAME);
  PopupStackRegistry::AddPopupToStack(popup, KeepCurrent(), PopupStackRegistry::kDefaultSortingOrder,
                                      PopupStackRegistry::kDefaultCategory);
  // The sound is handed over after the push, and only when the fetched popup carries
  // UnlockNewWeaponPopup.
  if (popup)
    if (auto* unlock = popup->Object().GetComponent<UnlockNewWeaponPopup>()) unlock->Init(*_gunConfig);
}
