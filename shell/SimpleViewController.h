// The registry of the loaded screen views by name, the first receiver of every back press, and the
// handler of network loss and return (the lost-internet popup).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/MessageHub.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Ui.h"

class BaseCustomUIView;
namespace TavroSdk::Models {
class NetworkStateEvent;
}

class SimpleViewController {
 public:
  SimpleViewController();
  // The back-key and hub handlers point at this object: it may not be copied or moved.
  SimpleViewController(const SimpleViewController&) = delete;
  SimpleViewController& operator=(const SimpleViewController&) = delete;

  // Stores the view under the name, replacing an entry of the same name.
  void ViewRegister(std::string name, BaseCustomUIView* view);
  // The view registered under the name; none when there is none (or it was destroyed).
  BaseCustomUIView* GetView(std::string_view name) const;
  // The registered views that are not hidden (showing, visible or hiding), in name order.
  std::vector<BaseCustomUIView*> ShownViews() const;

  void ActionOnNetworkStateChange(const TavroSdk::Models::NetworkStateEvent& data);
  void OnBackPressed(const platform::BackKeySignal& signal);
  void OnShowView(BaseCustomUIView* view) { (void)view; }
  void OnHideView(BaseCustomUIView* view) { (void)view; }
  void ConnectToBackButton();

  // Not called by the app; kept as the screens' programmatic way to switch views.
  BaseCustomUIView* OpenView(const std::string& name);
  void OnViewHide(std::string viewName) { _lastViewName = std::move(viewName); }
  const std::string& LastViewName() const { return _lastViewName; }

  // The ViewId of the view that last began to hide (written by the views themselves).
  std::string _lastViewName;

 private:
  void PushLostInternetPopup(platform::PopupContainer& popup);

  std::map<std::string, platform::Ref<BaseCustomUIView>, std::less<>> _nameToView;
  std::vector<platform::Ref<BaseCustomUIView>> _views;
  platform::BackKeyReceiver backButtonReceiver;
  std::vector<platform::HubSubscriptionToken> _subscriptionTokens;
  platform::Ref<platform::PopupContainer> _networkLostPopup;
  std::string _currentViewName;
};
