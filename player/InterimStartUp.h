// Runs the two data stores' start-up sequences, settings first, until the first-loading view takes
// this over; remove it then.
#pragma once

namespace player {

// Starts the sequence on the global scheduler; the root must have registered the stores.
void RunInterimStartUp();

}  // namespace player
