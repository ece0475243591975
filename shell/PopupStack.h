// One named stack of popups: the sorting order of each push, and hiding from the top or by popup.
#pragma once

#include <cstddef>

#include "shell/IBehaviourOnShow.h"

// Entries compare by engine equality, so a destroyed popup matches none. Removal from the middle
// moves the top entry into the freed slot: the order below the top is not kept.
class PopupStack {
 public:
  // Order = base + entries before the push + 1; then the behaviour takes the popup.
  void ShowPopup(platform::Ref<platform::PopupContainer> newPopup, const IBehaviourOnShow& actionOnShow,
                 int baseSortingOrder);
  bool IsStackEmpty() const { return _popups.empty(); }
  // With isBackPressed, a top popup whose hide-on-back setting is off stops the call: nothing below
  // it is considered. So does a top popup whose show has not begun yet, after its push frame.
  void HidePopupOnTop(bool isBackPressed);
  // Hides the popup only if it is on the stack (searched from the top down).
  void HidePopup(const platform::Ref<platform::PopupContainer>& popup);
  // Takes the popup's entry out without hiding it.
  void Remove(const platform::Ref<platform::PopupContainer>& popup);
  // Hides from the top down; stops at an entry whose popup no longer exists, leaving those below.
  void HideAll();

  std::size_t Count() const { return _popups.size(); }
  const PopupList& Popups() const { return _popups; }

 private:
  // The position of the topmost entry equal to `popup`, or Count() when there is none.
  std::size_t FindFromTop(const platform::Ref<platform::PopupContainer>& popup) const;

  PopupList _popups;
};
