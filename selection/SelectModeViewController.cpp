/*
 * Ties the list's data, its event subscriptions and the rectangle advertisement to the view's show
 * and hide events. The first frame wires the listeners; each show begin then subscribes, rebuilds
 * the data and reloads the list, and each hide begin undoes the subscriptions and switches the
 * list off.
 */
#include "selection/SelectModeViewController.h"

#include "ads/AdsHelper.h"
#include "bridge/SdkMessages.h"
#include "catalogue/GunDataController.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "foundation/TimingHelper.h"
#include "platform/events/EventBroker.h"

namespace {
AdsHelper& Ads() { return ServiceLocator::Instance().Resolve<AdsHelper>(); }
}  // namespace

void SelectModeViewController::OnFirstFrame() {
  GridListController::OnFirstFrame();
  _refView = Object().GetComponent<platform::ViewContainer>();
  if (_refView == nullptr) return;
  _refView->onShowBegin.AddListener([this] { OnShowBegin(); });
  _refView->onShowEnd.AddListener([] {
    // The rectangle is asked for one frame after the show has ended; the hide below waits a frame
    // in the same way.
    Scipts::Common::TimingHelper::WaitNextFrameThenInvoke(
        [] { Ads().ShowRectAds(GameConstants::MREC_OTHER_POS); });
  });
  _refView->onHideBegin.AddListener([this] { OnHideBegin(); });
  _refView->onHideEnd.AddListener(
      [] { Scipts::Common::TimingHelper::WaitNextFrameThenInvoke([] { Ads().HideRectAds(); }); });
}

void SelectModeViewController::OnShowBegin() {
  auto& broker = platform::EventBroker::Default();
  // These subscriptions last for one showing. OnHideBegin clears the group, without which every
  // new showing would add a second pair of handlers.
  auto& group = CompositeDisposable();
  group.Add(broker.Subscribe<TavroSdk::Models::AOADisplayedEvent>(
      [](const TavroSdk::Models::AOADisplayedEvent&) { Ads().HideRectAds(); }));
  group.Add(broker.Subscribe<TavroSdk::Models::AOAHiddenEvent>(
      [](const TavroSdk::Models::AOAHiddenEvent&) { Ads().ShowRectAds(GameConstants::MREC_OTHER_POS); }));
  // The data must be replaced before ReloadData, or the list would be laid out from the previous
  // showing's rows.
  RebuildData();
  if (scroller) {
    scroller->Object().SetActive(true);
    scroller->ReloadData(0);
  }
}

void SelectModeViewController::OnHideBegin() {
  CloseAdFly();
  if (_compositeDisposable) _compositeDisposable->Clear();
  if (scroller) scroller->Object().SetActive(false);
}

void SelectModeViewController::OnDestroyed() {
  GridListController::OnDestroyed();
  if (_compositeDisposable) _compositeDisposable->Dispose();
}

void SelectModeViewController::RebuildData() {
  const auto& tiles = ServiceLocator::Instance().Resolve<GunDataController>().GetModeSound();
  // Placeholders go into a copy, so the catalogue's own list keeps its length. With 6 categories,
  // index 3 makes 7 entries, index 7 appends at the end to make 8, and 11 > 8 stops the loop.
  ListCopy copy(tiles.begin(), tiles.end());
  for (const int index : kPlaceholderIndices) {
    // An index past the end of a shorter catalogue is left out, with the ones after it.
    if (static_cast<std::size_t>(index) > copy.size()) break;
    auto placeholder = std::make_shared<ModeSound>();
    placeholder->id = ModeSound::kAdvertisementTileId;
    copy.insert(copy.begin() + index, std::move(placeholder));
  }
  _data = std::move(copy);
}
