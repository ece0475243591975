// The base of every registered full-screen view: its overridable hooks, what it wires up when
// created and first shown, and the rule that decides whether it may act on a back press.
#pragma once

#include <string>

#include "platform/ui/BackKey.h"
#include "platform/ui/Ui.h"

class BaseCustomUIView : public platform::ViewContainer {
 public:
  // The name the view is registered and recorded under; the base has none.
  virtual std::string ViewId() const { return ""; }
  // The view has finished showing.
  virtual void ExtraActionOnVisible();
  // The view has finished hiding.
  virtual void ExtraActionOnHidden();
  // Only a fully visible view with no stacked popup counted may act on a back press.
  virtual bool CanBack();
  // Every back press, whatever the view's state.
  virtual void OnBackPressed(const platform::BackKeySignal& signal);

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  platform::BackKeyReceiver backButtonReceiver;
};
