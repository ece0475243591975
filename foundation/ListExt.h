// Removal and last-item operations on lists. Removal by swap does not keep the order: the last element
// takes the removed one's place.
#pragma once

#include <algorithm>
#include <concepts>
#include <stdexcept>
#include <string>
#include <vector>

class ListExt {
 public:
  // The last element; T's empty value when the list is missing or empty.
  template <class T>
  static T GetLastItem(const std::vector<T>* list) {
    if (list == nullptr || list->empty()) return T{};
    return list->back();
  }

  // Throws std::out_of_range, leaving the list unchanged, unless 0 <= index < count.
  template <class T>
  static void RemoveBySwap(std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
      throw std::out_of_range("index " + std::to_string(index) + " is outside a list of " +
                              std::to_string(list.size()));
    const auto at = static_cast<std::size_t>(index);
    if (at != list.size() - 1) list[at] = std::move(list.back());
    list.pop_back();
  }

  // The first element equal to `item`; an absent item is position -1, which throws. In a list of ints
  // an int argument is a position, so this form does not take part there.
  template <class T>
  requires(!std::same_as<T, int>) static void RemoveBySwap(std::vector<T>& list, const T& item) {
    RemoveBySwap(list, IndexWhere(list, [&item](const T& element) { return element == item; }));
  }

  template <class T, class Predicate>
  requires std::predicate<const Predicate&, const T&>
  static void RemoveBySwap(std::vector<T>& list, Predicate predicate) {
    RemoveBySwap(list, IndexWhere(list, predicate));
  }

  // Nothing when the list is missing or empty.
  template <class T>
  static void RemoveLast(std::vector<T>* list) {
    if (list == nullptr || list->empty()) return;
    list->pop_back();
  }

 private:
  template <class T, class Predicate>
  static int IndexWhere(const std::vector<T>& list, const Predicate& predicate) {
    const auto it = std::find_if(list.begin(), list.end(), [&predicate](const T& e) { return predicate(e); });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
  }
};
