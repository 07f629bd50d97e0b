#include "platform/routine/FramePool.h"

#include <new>
#include <vector>

namespace Engine {

namespace {

constexpr size_t kStep = 64;
constexpr size_t kClasses = 64;  // up to 4 KiB

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    FreeBlock* heads[kClasses] = {};
    std::vector<void*> chunks;
    size_t outstanding = 0;

    ~Pool() {
        for (void* c : chunks)
            ::operator delete(c);
    }

    void* Take(size_t cls) {
        if (!heads[cls]) Refill(cls);
        FreeBlock* b = heads[cls];
        heads[cls] = b->next;
        return b;
    }

    void Refill(size_t cls) {
        size_t blockSize = (cls + 1) * kStep;
        size_t count = blockSize <= 512 ? 64 : 8;
        char* chunk = static_cast<char*>(::operator new(blockSize* count));
        chunks.push_back(chunk);
        for (size_t i = 0; i < count; ++i) {
            auto* b = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
            b->next = heads[cls];
            heads[cls] = b;
        }
    }
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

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

void* FramePool::Allocate(size_t size) {
    Pool& p = ThePool();
    ++p.outstanding;
    if (!ENGINE_POOL_FRAMES) return ::operator new(size);
    size_t cls = (size + kStep - 1) / kStep - 1;
    if (size == 0) cls = 0;
    if (cls >= kClasses) return ::operator new(size);
    return p.Take(cls);
}

void FramePool::Free(void* ptr, size_t size) {
    if (!ptr) return;
    Pool& p = ThePool();
    --p.outstanding;
    if (!ENGINE_POOL_FRAMES) {
        ::operator delete(ptr);
        return;
    }
    size_t cls = size == 0 ? 0 : (size + kStep - 1) / kStep - 1;
    if (cls >= kClasses) {
        ::operator delete(ptr);
        return;
    }
    auto* b = static_cast<FreeBlock*>(ptr);
    b->next = p.heads[cls];
    p.heads[cls] = b;
}

size_t FramePool::Outstanding() {
    return ThePool().outstanding;
}

}  // namespace Engine
