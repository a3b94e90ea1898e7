#pragma once

#include "kernel/pool/ObjectPool.h"
#include "kernel/pool/ObjectPoolItemBase.h"

namespace Kernel {

// A reference-counted pool item of concrete type T: it returns to ObjectPool<T> when its
// last reference is dropped.
template <class T> class ObjectPoolItem : public ObjectPoolItemBase {
public:
    // Resets the count and hands the item to its pool.
    void onRecycle() override {
        mRefCount = 0;
        ObjectPool<T>::Recycle(static_cast<T*>(this));
    }
};

} // namespace Kernel
