/*
 * Numbers message types from zero; the atomic counter never gives two calls the same number.
 */
#include "platform/events/SubscriberList.h"

#include <atomic>

namespace platform {

std::size_t NextMessageTypeSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

}  // namespace platform
