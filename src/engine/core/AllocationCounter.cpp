#include "engine/core/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Plain integers read by any thread (audio callbacks allocate too); relaxed is enough for a count.
std::atomic<uint64_t> g_Total{0};
// This thread's own: a frame counts only what the game's thread allocates, not the save writer's.
thread_local uint64_t t_Count = 0;
// Allocations while an Aside lives, and how many live.
thread_local uint64_t t_Aside = 0;
thread_local int t_AsideDepth = 0;
uint64_t g_FrameStart = 0;
uint64_t g_LastFrame = 0;

void* Allocate(std::size_t size) {
    g_Total.fetch_add(1, std::memory_order_relaxed);
    ++t_Count;
    t_Aside += t_AsideDepth > 0 ? 1 : 0;
    if (size == 0) {
        size = 1;
    }
    for (;;) {
        if (void* p = std::malloc(size)) {
            return p;
        }
        std::new_handler handler = std::get_new_handler();
        if (!handler) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    g_Total.fetch_add(1, std::memory_order_relaxed);
    ++t_Count;
    t_Aside += t_AsideDepth > 0 ? 1 : 0;
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
// Every form of delete here ends in free, which is right for blocks from both malloc and
// aligned_alloc.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace Engine {

uint64_t AllocationCounter::GetTotal() {
    return g_Total.load(std::memory_order_relaxed);
}

uint64_t AllocationCounter::GetThisThread() {
    return t_Count;
}

uint64_t AllocationCounter::GetLastFrame() {
    return g_LastFrame;
}

uint64_t AllocationCounter::GetThisThreadAside() {
    return t_Aside;
}

AllocationCounter::Aside::Aside() {
    ++t_AsideDepth;
}

AllocationCounter::Aside::~Aside() {
    --t_AsideDepth;
}

void AllocationCounter::BeginFrame() {
    g_FrameStart = t_Count;
}

void AllocationCounter::EndFrame() {
    g_LastFrame = t_Count - g_FrameStart;
}

} // namespace Engine
