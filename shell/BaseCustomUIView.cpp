/*
 * Reports a view's life to the shared SimpleViewController: the end of a show or a hide is passed
 * on, and the start of a hide records the view's id as the last one. The end listeners and the
 * back receiver are attached at creation, the hide-begin listener on the first frame.
 */
#include "shell/BaseCustomUIView.h"

#include "foundation/DLog.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/Transform.h"
#include "shell/PopupStackRegistry.h"
#include "shell/SimpleViewController.h"

void BaseCustomUIView::OnCreated() {
  ViewContainer::OnCreated();
  // The listener calls a virtual method, so a derived view's override runs here.
  onShowEnd.AddListener([this] { ExtraActionOnVisible(); });
  onHideEnd.AddListener([this] { ExtraActionOnHidden(); });
  backButtonReceiver =
      platform::BackKeyReceiver([this](const platform::BackKeySignal& s) { OnBackPressed(s); });
  backButtonReceiver.Connect();
}

void BaseCustomUIView::OnFirstFrame() {
  ViewContainer::OnFirstFrame();
  if (auto* rect = Object().GetComponent<platform::RectTransform>()) rect->StretchOverParent();
  // Instant hides run the events too, so the last view is recorded for those as well.
  onHideBegin.AddListener(
      [this] { ServiceLocator::Instance().Resolve<SimpleViewController>()._lastViewName = ViewId(); });
}

void BaseCustomUIView::OnDestroyed() {
  ViewContainer::OnDestroyed();
  onShowEnd.RemoveAllListeners();
  onHideEnd.RemoveAllListeners();
}

void BaseCustomUIView::ExtraActionOnVisible() {
  ServiceLocator::Instance().Resolve<SimpleViewController>().OnShowView(this);
}

void BaseCustomUIView::ExtraActionOnHidden() {
  ServiceLocator::Instance().Resolve<SimpleViewController>().OnHideView(this);
}

bool BaseCustomUIView::CanBack() {
  if (IsHidden() || IsHiding() || !IsVisible() || IsShowing()) return false;
  if (PopupStackRegistry::HasPopupBeingShown()) {
    DLog::Log("Has popupppppppp");
    return false;
  }
  DLog::Log(Object().Name() + " ===== On Back View");
  return true;
}

// The receiver calls this without asking CanBack, so an override that acts on the press has to ask
// it itself.
void BaseCustomUIView::OnBackPressed(const platform::BackKeySignal& signal) { (void)signal; }
