#pragma once
// Free-list pool for routine frames: a started routine takes its frame from here rather than from
// the heap, and gives it back when it ends. Frames are binned by size in steps of 64 bytes; the
// rare frame above 4 KiB goes to the heap. Taking and giving back are a few instructions inline,
// since every routine does both.

#include <cstddef>

// Under AddressSanitizer every frame goes to the heap, so that a use after the routine ended is caught.
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_FRAMES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_FRAMES 0
#endif
#endif
#ifndef ENGINE_POOL_FRAMES
#define ENGINE_POOL_FRAMES 1
#endif

namespace Engine {

class FramePool {
public:
    static void* Allocate(size_t size) {
        ++outstanding_;
        const size_t cls = ClassOf(size);
        if (!ENGINE_POOL_FRAMES || cls >= kClasses) return ::operator new(size);
        Block* b = heads_[cls];
        if (!b) b = Refill(cls);
        heads_[cls] = b->next;
        return b;
    }
    static void Free(void* p, size_t size) {
        if (!p) return;
        --outstanding_;
        const size_t cls = ClassOf(size);
        if (!ENGINE_POOL_FRAMES || cls >= kClasses) return ::operator delete(p);
        auto* b = static_cast<Block*>(p);
        b->next = heads_[cls];
        heads_[cls] = b;
    }
    // Blocks handed out and not yet returned, for tests.
    static size_t Outstanding() { return outstanding_; }

private:
    static constexpr size_t kStep = 64;
    static constexpr size_t kClasses = 64;  // up to 4 KiB
    struct Block {
        Block* next;
    };
    static size_t ClassOf(size_t size) { return size == 0 ? 0 : (size + kStep - 1) / kStep - 1; }
    // A new batch of blocks of class `cls` on its list; returns the list's head.
    static Block* Refill(size_t cls);

    static inline constinit Block* heads_[kClasses] = {};
    static inline constinit size_t outstanding_ = 0;
};

}  // namespace Engine
