/*
 * Keeps popup stacks by category, with a count of popups that have not finished hiding. A push
 * goes to the category's stack and then attaches two listeners: the start of a hide removes the
 * stack entry, and its end lowers the count.
 */
#include "shell/PopupStackRegistry.h"

#include "foundation/DLog.h"

PopupStack& PopupStackRegistry::GetStack(const std::string& category) {
  auto it = _nameCategoryToStack.find(category);
  if (it == _nameCategoryToStack.end()) {
    it = _nameCategoryToStack.emplace(category, PopupStack{}).first;
    // The map sorts by name, so creation order, which the back key follows, is kept here.
    _categoryStacks.push_back(category);
  }
  return it->second;
}

void PopupStackRegistry::AddPopupToStack(platform::Ref<platform::PopupContainer> popup,
                                         const IBehaviourOnShow& behaviourOnShow, int baseSortingOrder,
                                         const std::string& category) {
  // Has to precede the push, since PopupStack::ShowPopup dereferences the popup without a check.
  if (!popup) {
    DLog::LogError("PopupStackRegistry.AddPopupToStack: got no popup for the stack \"" + category +
                   "\"; nothing pushed");
    return;
  }
  GetStack(category).ShowPopup(popup, behaviourOnShow, baseSortingOrder);
  _currentActive += 1;
  // Popups can outlive a reset. One pushed at generation 0 that finishes hiding after a reset to 1
  // fails the comparison, so it cannot take the new count from 0 to -1.
  const std::uint64_t generation = generation_;
  popup->onHideBegin.AddListener([popup, category, generation] {
    // Covers a popup that hides itself; after a hide through the stack the entry is already out,
    // and the removal finds nothing.
    if (generation == generation_) RemovePopupFromStack(popup, category);
  });
  popup->onHideEnd.AddListener([generation] {
    if (generation == generation_) _currentActive -= 1;
  });
}

void PopupStackRegistry::HidePopupOfStack(const platform::Ref<platform::PopupContainer>& popup,
                                          const std::string& category) {
  GetStack(category).HidePopup(popup);
}

void PopupStackRegistry::HideTopPopupOfStack(const std::string& category) {
  GetStack(category).HidePopupOnTop(false);
}

void PopupStackRegistry::HideAllPopupOfStack(const std::string& category) { GetStack(category).HideAll(); }

void PopupStackRegistry::RemovePopupFromStack(const platform::Ref<platform::PopupContainer>& popup,
                                              const std::string& category) {
  GetStack(category).Remove(popup);
}

void PopupStackRegistry::OnBackPressed() {
  // By index and by copy: a hide's listeners may create a stack while the walk runs.
  for (std::size_t i = 0; i < _categoryStacks.size(); ++i) {
    const std::string name = _categoryStacks[i];
    GetStack(name).HidePopupOnTop(true);
  }
}

void PopupStackRegistry::ResetForNewProcess() {
  _nameCategoryToStack.clear();
  _categoryStacks.clear();
  _currentActive = 0;
  generation_ += 1;
}
