/*
 * Prepares one category's sounds for the three-column list and ties the list to the view's show
 * and hide events. Init fills _data and the title but does not redraw, so it has to run before the
 * show that should display the category. Showing activates the list and reloads it, hiding
 * deactivates it, and the rectangle advertisement follows one frame after each transition ends.
 * While the component is enabled, an unlock event also causes a reload.
 */
#include "selection/SelectGunViewController.h"

#include "ads/AdsHelper.h"
#include "catalogue/GunDataController.h"
#include "catalogue/UnlockGunEvent.h"
#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "foundation/TimingHelper.h"
#include "platform/events/EventBroker.h"
#include "platform/events/FrameTimer.h"
#include "shell/BaseCustomUIView.h"
#include "shell/SimpleViewController.h"

// Each index counts in the list as already grown by the earlier insertions, so the order must stay
// ascending and no index may pass the size reached. Seven sounds: inserting at 3 gives 8 entries,
// then 7 is still inside and gives 9, three full rows. Fifteen sounds: the last index, 19, appends
// to 19 entries and makes 20. Counts without a case get no placeholders.
std::vector<int> SelectGunViewController::PlaceholderIndices(std::size_t soundCount) {
  switch (soundCount) {
    case 5:
      return {3};
    case 7:
      return {3, 7};
    case 10:
    case 11:
      return {3, 7, 11};
    case 15:
      return {3, 7, 11, 15, 19};
    default:
      return {};
  }
}

void SelectGunViewController::Init(SoundType type) {
  if (titleLocalize != nullptr) titleLocalize->SetTerm("key_mode_" + SoundTypeName(type));
  // A null list counts as zero sounds, which leaves _data empty.
  const SoundDatabase::List* sounds =
      ServiceLocator::Instance().Resolve<GunDataController>().GetSoundByType(type);
  const std::size_t count = sounds != nullptr ? sounds->size() : 0;
  DLog::Log("Total gun: " + std::to_string(count));
  ListCopy copy;
  // Placeholders go into this separate list, so the catalogue's own list gains no entries.
  if (sounds != nullptr) copy.assign(sounds->begin(), sounds->end());
  for (const int index : PlaceholderIndices(count)) {
    auto placeholder = std::make_shared<SoundConfig>();
    placeholder->type = SoundType::ADS;
    copy.insert(copy.begin() + index, std::move(placeholder));
  }
  _data = std::move(copy);
}

void SelectGunViewController::OnFirstFrame() {
  GridListController::OnFirstFrame();
  _viewRef = Object().GetComponent<platform::ViewContainer>();
  if (_viewRef != nullptr) {
    _viewRef->onShowBegin.AddListener([this] {
      // The list is activated before the reload, since hiding left it inactive.
      ShowList(true);
      if (scroller) scroller->ReloadData(0);
    });
    _viewRef->onShowEnd.AddListener([] {
      Scipts::Common::TimingHelper::WaitNextFrameThenInvoke(
          [] { ServiceLocator::Instance().Resolve<AdsHelper>().ShowRectAds(GameConstants::MREC_OTHER_POS); });
    });
    _viewRef->onHideEnd.AddListener([] {
      Scipts::Common::TimingHelper::WaitNextFrameThenInvoke(
          [] { ServiceLocator::Instance().Resolve<AdsHelper>().HideRectAds(); });
    });
    _viewRef->onHideBegin.AddListener([this] {
      CloseAdFly();
      ShowList(false);
    });
  }
  if (backButton != nullptr)
    backButton->onPointerUp.AddListener([this] {
      if (auto* modes = ServiceLocator::Instance().Resolve<SimpleViewController>().GetView(
              GameConstants::SELECT_MODE_VIEW_NAME))
        modes->Show();
      if (_viewRef != nullptr) _viewRef->InstantHide();
    });
}

void SelectGunViewController::OnEnabled() {
  GridListController::OnEnabled();
  // The callbacks hold a Ref instead of a bare pointer because the component may be gone when the
  // delayed reload runs; Get() then returns null.
  const platform::Ref<SelectGunViewController> self(this);
  CompositeDisposable().Add(
      platform::EventBroker::Default().Subscribe<UnlockGunEvent>([self](const UnlockGunEvent&) {
        // The timer is not part of the group: the reload comes a frame later even if the list hides
        // meanwhile.
        platform::FrameTimer::After(1, [self] {
          if (SelectGunViewController* live = self.Get(); live != nullptr && live->scroller)
            live->scroller->ReloadData(0);
        });
      }));
}

void SelectGunViewController::OnDisabled() {
  GridListController::OnDisabled();
  // OnEnabled subscribes anew each time; without this Clear, every re-enabling would add one more
  // reload per unlock.
  if (_compositeDisposable) _compositeDisposable->Clear();
}

void SelectGunViewController::ShowList(bool shown) {
  if (scroller) scroller->Object().SetActive(shown);
}

void SelectGunViewController::ShowAdFly() { SpawnAdFly(); }
