#pragma once
// Free-list pool for routine frames: a started routine takes its frame from here rather than from
// the heap, and gives it back when it ends. Frames are binned by size in steps of 64 bytes; the
// rare frame above 4 KiB goes to the heap.

#include <cstddef>

namespace Engine {

class FramePool {
public:
    static void* Allocate(size_t size);
    static void Free(void* p, size_t size);
    // Blocks handed out and not yet returned, for tests.
    static size_t Outstanding();
};

}  // namespace Engine
