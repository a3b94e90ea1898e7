#pragma once

#include "engine/core/Log.h"
#include "kernel/pool/ObjectPoolItemBase.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Kernel {

template <class T> class ObjectPoolItem;

// A static pool of reusable small objects of type T, reused last returned first.
// The pool owns every item it ever built and never frees one during the run; callers
// borrow items between New() and Delete(). Main thread only.
template <class T> class ObjectPool {
public:
    // A free item (built when none is waiting), in its initial state. Reference-counted
    // items leave with a count of 1.
    static T* New() {
        State& s = GetState();
        T* item;
        if (s.stack.empty()) {
            s.all.push_back(std::make_unique<T>());
            item = s.all.back().get();
        } else {
            item = s.stack.back();
            s.stack.pop_back();
        }
        item->m_InPool = false;
        if constexpr (IS_COUNTED) {
            item->AddRef();
        }
        item->poolInitial();
        return item;
    }

    // Gives an item back (a reference-counted one only when its last reference goes) and
    // clears the caller's pointer. Null does nothing.
    static void Delete(T*& item) {
        T* taken = item;
        item = nullptr;
        if (!taken) {
            return;
        }
        if constexpr (IS_COUNTED) {
            taken->DelRef();
        } else {
            Recycle(taken);
        }
    }

    // Clears the item and puts it on the free stack. An item that is already free is left
    // alone (and logged): handing it out twice would give two owners the same object.
    static void Recycle(T* item) {
        if (!item) {
            return;
        }
        if (item->m_InPool) {
            Engine::Log::Error("ObjectPool: item returned twice, ignored");
            return;
        }
        item->poolRecycle();
        item->m_InPool = true;
        GetState().stack.push_back(item);
    }

    // How many items this pool has ever built.
    static int CountAll() { return static_cast<int>(GetState().all.size()); }
    // How many items wait on the free stack.
    static int StackCount() { return static_cast<int>(GetState().stack.size()); }

private:
    static constexpr bool IS_COUNTED = std::is_base_of_v<ObjectPoolItem<T>, T>;

    struct State {
        std::vector<std::unique_ptr<T>> all; // every item, owned here
        std::vector<T*> stack;               // the free ones
    };
    // Built on first use and kept to the very end of the process, so items handed back
    // by other objects' destructors at exit still find their pool.
    static State& GetState() {
        static State* state = new State();
        return *state;
    }
};

} // namespace Kernel
