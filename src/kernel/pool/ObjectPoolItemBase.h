#pragma once

#include <cstdint>

namespace Kernel {

template <class T> class ObjectPool;

// Base of every item kept by an ObjectPool. The pool owns its items for the whole run;
// code that takes one from New() borrows it until it hands it back through Delete().
class ObjectPoolItemBase {
public:
    ObjectPoolItemBase() = default;
    ObjectPoolItemBase(const ObjectPoolItemBase&) = delete;
    ObjectPoolItemBase& operator=(const ObjectPoolItemBase&) = delete;
    virtual ~ObjectPoolItemBase() = default;

    // Current reference count (0 for a new item; pooled reference-counted items leave New at 1).
    int32_t RefCount() const { return mRefCount; }
    // Takes one more reference; give it back with the pool's Delete.
    void AddRef() { ++mRefCount; }
    // Drops one reference; at 0 or below the item goes back to its pool.
    void DelRef() {
        if (--mRefCount <= 0) {
            onRecycle();
        }
    }
    // True while the item waits on its pool's free stack.
    bool IsInPool() const { return m_InPool; }

    // Releases outside resources; pooled items have none by default.
    virtual void Dispose() {}
    // Hands the item back to its own pool.
    virtual void onRecycle() = 0;
    // Puts a freshly taken item into its empty state.
    virtual void poolInitial() = 0;
    // Clears everything the item references before it waits in the pool.
    virtual void poolRecycle() = 0;

protected:
    int32_t mRefCount = 0;

private:
    template <class T> friend class ObjectPool;
    bool m_InPool = false;
};

} // namespace Kernel
