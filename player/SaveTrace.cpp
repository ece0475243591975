/*
 * Adds a commit listener to the save store that writes the identifier and content of a commit as
 * one `save` trace line.
 */
#include "player/SaveTrace.h"

#include "platform/data/SaveStore.h"

namespace player {

void TraceSaves(Trace& trace) {
  platform::SaveStore::AddCommitListener([&trace](const std::string& identifier, const std::string& content) {
    trace.Line("save", identifier + " " + content);
  });
}

}  // namespace player
