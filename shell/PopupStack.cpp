#include "shell/PopupStack.h"

#include "foundation/ListExt.h"

void PopupStack::ShowPopup(platform::Ref<platform::PopupContainer> newPopup,
                           const IBehaviourOnShow& actionOnShow, int baseSortingOrder) {
  newPopup->_customSortingOrder = baseSortingOrder + static_cast<int>(_popups.size()) + 1;
  actionOnShow.Process(_popups, std::move(newPopup));
}

void PopupStack::HidePopupOnTop(bool isBackPressed) {
  if (_popups.empty()) return;
  platform::Ref<platform::PopupContainer> top = _popups.back();
  // A popup destroyed without hiding (a scene unload) leaves a dead entry: drop it, there is
  // nothing left to hide.
  if (!top) {
    _popups.pop_back();
    return;
  }
  if (isBackPressed && !top->hideOnBack) return;
  // Until its deferred show begins a pushed popup reads as hidden. In the push frame a hide is
  // deferred behind the show; in the next frame it does nothing, and the popup, taken off now, would
  // still show, off every stack and counted for good. Then it stays until it can be closed.
  if (top->IsHidden() && !top->ChangedThisFrame()) return;
  _popups.pop_back();
  top->Hide();
}

void PopupStack::HidePopup(const platform::Ref<platform::PopupContainer>& popup) {
  const std::size_t at = FindFromTop(popup);
  if (at == _popups.size()) return;
  ListExt::RemoveBySwap(_popups, static_cast<int>(at));
  if (platform::PopupContainer* live = popup.Get()) live->Hide();
}

void PopupStack::Remove(const platform::Ref<platform::PopupContainer>& popup) {
  const std::size_t at = FindFromTop(popup);
  if (at != _popups.size()) ListExt::RemoveBySwap(_popups, static_cast<int>(at));
}

void PopupStack::HideAll() {
  while (!_popups.empty()) {
    platform::Ref<platform::PopupContainer> top = _popups.back();
    _popups.pop_back();
    if (!top) return;
    top->Hide();
  }
}

std::size_t PopupStack::FindFromTop(const platform::Ref<platform::PopupContainer>& popup) const {
  for (std::size_t i = _popups.size(); i > 0; --i)
    if (_popups[i - 1] == popup) return i - 1;
  return _popups.size();
}
