#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace Kernel {

// A lazily created plain singleton: `class Foo : public Singleton<Foo>`; Foo::Instance()
// builds it with its parameterless constructor the first time it is asked for. Creation
// takes a lock of its own (one per type), so it never runs twice.
template <class T> class Singleton {
public:
    // The one instance, created on first use.
    static T* Instance() {
        T* instance = s_Instance.load(std::memory_order_acquire);
        if (!instance) {
            std::lock_guard<std::mutex> lock(s_Lock);
            instance = s_Instance.load(std::memory_order_relaxed);
            if (!instance) {
                s_Owned = std::unique_ptr<T>(new T());
                instance = s_Owned.get();
                s_Instance.store(instance, std::memory_order_release);
            }
        }
        return instance;
    }
    // True once the instance exists.
    static bool HasInstance() { return s_Instance.load(std::memory_order_acquire) != nullptr; }
    // Destroys the instance; the next Instance() builds a new one (tests and shutdown only).
    static void DestroyInstance() {
        std::lock_guard<std::mutex> lock(s_Lock);
        s_Instance.store(nullptr, std::memory_order_release);
        s_Owned.reset();
    }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    ~Singleton() = default;

private:
    static inline std::mutex s_Lock;
    static inline std::atomic<T*> s_Instance{nullptr};
    static inline std::unique_ptr<T> s_Owned; // the owner of the instance
};

} // namespace Kernel
