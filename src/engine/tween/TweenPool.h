#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace Engine {

// Memory for tweens and what they hold (their shared records, a sequence's item list): blocks
// of a few sizes on free lists, so that making a tween in the middle of play costs no trip to
// the heap once the lists hold as many blocks as the game ever has at once. A list that runs
// dry takes a chunk of blocks more; blocks are never given back. Larger requests go to the heap.
class TweenPool {
public:
    static constexpr std::size_t STEP = 16;
    static constexpr std::size_t LARGEST = 512;
    static constexpr std::size_t BLOCKS_PER_CHUNK = 32;

    // The pool lives as long as the program: shared tween records let go late (at exit, from
    // components torn down after everything else) still find it.
    static TweenPool& Get();

    void* Allocate(std::size_t bytes);
    void Deallocate(void* block, std::size_t bytes);
    // Puts `count` blocks of `bytes` on their list unless it holds that many already.
    void Reserve(std::size_t bytes, std::size_t count);
    // Blocks of `bytes` free now.
    std::size_t GetFreeCount(std::size_t bytes) const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t ClassOf(std::size_t bytes) { return (bytes + STEP - 1) / STEP - 1; }
    void Grow(std::size_t sizeClass, std::size_t count);

    std::array<FreeBlock*, LARGEST / STEP> m_Free{};
    std::array<std::size_t, LARGEST / STEP> m_FreeCount{};
    std::vector<std::unique_ptr<std::byte[]>> m_Chunks;
};

// A standard allocator over the tween pool (for std::allocate_shared and containers).
template <class T> class TweenAllocator {
public:
    using value_type = T;
    TweenAllocator() = default;
    template <class U> TweenAllocator(const TweenAllocator<U>&) {}

    T* allocate(std::size_t n) { return static_cast<T*>(TweenPool::Get().Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { TweenPool::Get().Deallocate(p, n * sizeof(T)); }
    template <class U> bool operator==(const TweenAllocator<U>&) const { return true; }
};

// make_shared on the tween pool.
template <class T, class... Args> std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(TweenAllocator<T>(), std::forward<Args>(args)...);
}

} // namespace Engine
