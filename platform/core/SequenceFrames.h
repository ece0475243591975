// Where sequence coroutine frames live: a recycling pool per thread, so that starting a sequence does
// not touch the heap once the app has run for a while (sequences start at every reload, cool-down and
// popup step, frame after frame).
#pragma once

#include <cstddef>

namespace platform {

// A frame of at least `size` bytes, aligned for any object. Frames up to 1 KiB come from the calling
// thread's pool in 64-byte classes; the pool keeps released frames for reuse until the thread ends.
void* AllocateSequenceFrame(std::size_t size);
// Gives back a frame from AllocateSequenceFrame of the same size (on any thread).
void ReleaseSequenceFrame(void* frame, std::size_t size) noexcept;

}  // namespace platform
