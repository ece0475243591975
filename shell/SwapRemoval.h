// Removal from a list by moving its last element into the freed slot: constant time, order not kept.
#pragma once

#include <cstddef>
#include <vector>

namespace shell_detail {

// Requires 0 <= index < size.
template <class T>
void RemoveBySwap(std::vector<T>& list, std::size_t index) {
  list[index] = std::move(list.back());
  list.pop_back();
}

}  // namespace shell_detail
