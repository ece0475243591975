/*
 * Releases a subscription through a weak table reference, so a token may outlive its hub.
 */
#include "platform/events/MessageHub.h"

namespace platform {

void HubSubscriptionToken::Dispose() {
  if (id_ == 0) return;
  if (auto table = table_.lock()) remover_(*table, id_);
  id_ = 0;
}

}  // namespace platform
