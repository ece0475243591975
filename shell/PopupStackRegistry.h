// The process-wide registry of popup stacks by category: pushes with their listeners, the count of
// popups not yet hidden, and the back key's walk over the stacks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shell/IBehaviourOnShow.h"
#include "shell/PopupStack.h"

// Static state, main thread only. A pushed popup leaves its stack when its hide begins and stops
// counting once its hide has finished; the listeners that do this are never detached, because the
// popup destroys itself after hiding.
class PopupStackRegistry {
 public:
  // What the app's pushes pass: its one category, and the base sorting order of every popup (the
  // lost-internet popup adds kLostInternetRaise, so it draws above the popups opened after it).
  static constexpr const char* kDefaultCategory = "None";
  static constexpr int kDefaultSortingOrder = 3276;
  static constexpr int kLostInternetRaise = 100;

  // The category's stack, made empty on first use; the back key visits stacks in creation order.
  static PopupStack& GetStack(const std::string& category);
  // No popup (a fetch of a name the database does not hold) is logged as an error and pushes and
  // counts nothing.
  static void AddPopupToStack(platform::Ref<platform::PopupContainer> popup,
                              const IBehaviourOnShow& behaviourOnShow, int baseSortingOrder,
                              const std::string& category);
  static void HidePopupOfStack(const platform::Ref<platform::PopupContainer>& popup,
                               const std::string& category);
  // Ignores the top popup's hide-on-back setting.
  static void HideTopPopupOfStack(const std::string& category);
  static void HideAllPopupOfStack(const std::string& category);
  static void RemovePopupFromStack(const platform::Ref<platform::PopupContainer>& popup,
                                   const std::string& category);
  // Closes the top popup of each stack whose hide-on-back setting allows it.
  static void OnBackPressed();
  // A pushed popup has not finished hiding.
  static bool HasPopupBeingShown() { return _currentActive > 0; }

  // Starts empty, as a new process would: no stacks, no count. Called through ResetProcessState.
  // Listeners left on popups of the earlier run no longer touch the registry.
  static void ResetForNewProcess();

 private:
  static inline std::map<std::string, PopupStack, std::less<>> _nameCategoryToStack;
  static inline std::vector<std::string> _categoryStacks;
  static inline int _currentActive = 0;
  static inline std::uint64_t generation_ = 0;
};
