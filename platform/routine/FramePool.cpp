#include "platform/routine/FramePool.h"

#include <memory>
#include <new>
#include <vector>

namespace Engine {

namespace {

// The batches of blocks, kept until the program ends: a frame may be given back late in the exit.
std::vector<std::unique_ptr<std::byte[]>>& Chunks() {
    static auto* chunks = new std::vector<std::unique_ptr<std::byte[]>>();
    return *chunks;
}

}  // namespace

FramePool::Block* FramePool::Refill(size_t cls) {
    const size_t blockSize = (cls + 1) * kStep;
    const size_t count = blockSize <= 512 ? 64 : 8;
    auto& chunk = Chunks().emplace_back(new std::byte[blockSize * count]);
    for (size_t i = count; i-- > 0;) {
        auto* b = reinterpret_cast<Block*>(chunk.get() + i * blockSize);
        b->next = heads_[cls];
        heads_[cls] = b;
    }
    return heads_[cls];
}

}  // namespace Engine
