#include "shell/SimpleViewController.h"

#include "bridge/SdkMessages.h"
#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "platform/ui/PopupDatabase.h"
#include "shell/BaseCustomUIView.h"
#include "shell/BehavioursOnShow.h"
#include "shell/PopupStackRegistry.h"

namespace {
constexpr int kLostInternetSortingBase =
    PopupStackRegistry::kDefaultSortingOrder + PopupStackRegistry::kLostInternetRaise;
constexpr const char* kCategory = PopupStackRegistry::kDefaultCategory;
}  // namespace

SimpleViewController::SimpleViewController() {
  backButtonReceiver =
      platform::BackKeyReceiver([this](const platform::BackKeySignal& s) { OnBackPressed(s); });
  ConnectToBackButton();
  auto& hub = ServiceLocator::Instance().Resolve<platform::MessageHub>();
  _subscriptionTokens.push_back(hub.Subscribe<TavroSdk::Models::NetworkStateEvent>(
      [this](const TavroSdk::Models::NetworkStateEvent& e) { ActionOnNetworkStateChange(e); }));
}

void SimpleViewController::ConnectToBackButton() { backButtonReceiver.Connect(); }

void SimpleViewController::ViewRegister(std::string name, BaseCustomUIView* view) {
  _nameToView.insert_or_assign(std::move(name), platform::Ref<BaseCustomUIView>(view));
}

BaseCustomUIView* SimpleViewController::GetView(std::string_view name) const {
  const auto it = _nameToView.find(name);
  return it == _nameToView.end() ? nullptr : it->second.Get();
}

std::vector<BaseCustomUIView*> SimpleViewController::ShownViews() const {
  std::vector<BaseCustomUIView*> shown;
  for (const auto& [name, ref] : _nameToView)
    if (BaseCustomUIView* view = ref.Get(); view != nullptr && !view->IsHidden()) shown.push_back(view);
  return shown;
}

BaseCustomUIView* SimpleViewController::OpenView(const std::string& name) {
  BaseCustomUIView* view = GetView(name);
  if (view == nullptr) return nullptr;
  _lastViewName = _currentViewName;
  _currentViewName = name;
  DLog::Log("_lastViewName " + _lastViewName);
  DLog::Log("_currentViewName " + _currentViewName);
  view->Show();
  return view;
}

void SimpleViewController::OnBackPressed(const platform::BackKeySignal& signal) {
  (void)signal;
  if (PopupStackRegistry::HasPopupBeingShown()) {
    DLog::Log("Has popupppppppp");
    PopupStackRegistry::OnBackPressed();
  } else {
    DLog::Log("On Back!");
  }
}

void SimpleViewController::ActionOnNetworkStateChange(const TavroSdk::Models::NetworkStateEvent& data) {
  platform::PopupContainer* kept = _networkLostPopup.Get();
  // A popup that has finished hiding is destroyed at the end of this frame: it counts as none.
  if (kept != nullptr && kept->Object().IsPendingDestroy()) kept = nullptr;

  if (!data.isAvailable) {
    if (kept == nullptr) {
      auto fetched = platform::PopupDatabase::Fetch(GameConstants::POPUP_LOST_INTERNET_NAME);
      _networkLostPopup = fetched;
      if (fetched) PushLostInternetPopup(*fetched);
    } else if (kept->IsHidden() && !kept->IsHidePending()) {
      // Pushed again before its deferred show begins, it is counted and stacked once per push, and
      // its one hide takes every entry and count off. But once a back press in the push frame has
      // queued a hide behind that show, a push would queue its own show behind the hide: coming due
      // while the popup hides, that show would finish the hide (taking the popup off its stack and
      // out of the count) and show it again, for good. The press closes it, as the user asked.
      PushLostInternetPopup(*kept);
    }
    return;
  }
  if (kept != nullptr && kept->IsVisible()) PopupStackRegistry::HidePopupOfStack(kept, kCategory);
}

void SimpleViewController::PushLostInternetPopup(platform::PopupContainer& popup) {
  PopupStackRegistry::AddPopupToStack(&popup, KeepCurrent(), kLostInternetSortingBase, kCategory);
}
