#include "engine/tween/TweenPool.h"

namespace Engine {

TweenPool& TweenPool::Get() {
    // Never destroyed: see the header.
    static TweenPool* pool = new TweenPool;
    return *pool;
}

void* TweenPool::Allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > LARGEST) {
        return ::operator new(bytes == 0 ? 1 : bytes);
    }
    const std::size_t c = ClassOf(bytes);
    if (!m_Free[c]) {
        Grow(c, BLOCKS_PER_CHUNK);
    }
    FreeBlock* block = m_Free[c];
    m_Free[c] = block->next;
    --m_FreeCount[c];
    return block;
}

void TweenPool::Deallocate(void* block, std::size_t bytes) {
    if (!block) {
        return;
    }
    if (bytes == 0 || bytes > LARGEST) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(bytes);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = m_Free[c];
    m_Free[c] = free;
    ++m_FreeCount[c];
}

void TweenPool::Reserve(std::size_t bytes, std::size_t count) {
    if (bytes == 0 || bytes > LARGEST) {
        return;
    }
    const std::size_t c = ClassOf(bytes);
    if (m_FreeCount[c] < count) {
        Grow(c, count - m_FreeCount[c]);
    }
}

std::size_t TweenPool::GetFreeCount(std::size_t bytes) const {
    return bytes == 0 || bytes > LARGEST ? 0 : m_FreeCount[ClassOf(bytes)];
}

void TweenPool::Grow(std::size_t sizeClass, std::size_t count) {
    const std::size_t size = (sizeClass + 1) * STEP;
    // Blocks are multiples of 16 bytes in a chunk from operator new[]: aligned for any tween.
    m_Chunks.push_back(std::make_unique<std::byte[]>(size * count));
    std::byte* chunk = m_Chunks.back().get();
    for (std::size_t i = 0; i < count; ++i) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * size);
        block->next = m_Free[sizeClass];
        m_Free[sizeClass] = block;
    }
    m_FreeCount[sizeClass] += count;
}

} // namespace Engine
