#pragma once
// ChunkedArray<T>: a growable array whose elements never move when it grows (fixed-size chunks), so
// a tween's setter may create more tweens while it runs from inside the array. Chunks are kept when
// the array shrinks: refilling it allocates nothing.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

template <class T, size_t ChunkBits = 9>
class ChunkedArray {
public:
    static constexpr size_t kChunkSize = size_t(1) << ChunkBits;

    size_t Size() const { return size_; }
    T& operator[](size_t i) { return chunks_[i >> ChunkBits][i & (kChunkSize - 1)]; }
    const T& operator[](size_t i) const { return chunks_[i >> ChunkBits][i & (kChunkSize - 1)]; }

    // The elements from chunk * kChunkSize on, for walks that go chunk by chunk.
    T* Chunk(size_t chunk) { return chunks_[chunk].get(); }

    // The next element, as T{} (a fresh chunk's elements are, and Truncate resets those it drops):
    // for records filled where they live rather than built elsewhere and copied in.
    T& EmplaceBack() {
        if (size_ == chunks_.size() * kChunkSize) chunks_.push_back(std::make_unique<T[]>(kChunkSize));
        return (*this)[size_++];
    }

    T& PushBack(T&& value) {
        if (size_ == chunks_.size() * kChunkSize) chunks_.push_back(std::make_unique<T[]>(kChunkSize));
        T& slot = (*this)[size_++];
        slot = std::move(value);
        return slot;
    }

    // Drops the elements from `size` on; they are reset to T{} so that what they held is released.
    void Truncate(size_t size) {
        for (size_t i = size; i < size_; ++i)
            (*this)[i] = T{};
        if (size < size_) size_ = size;
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    size_t size_ = 0;
};

}  // namespace Engine
