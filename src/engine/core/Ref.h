#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <type_traits>

namespace Engine {

// A weak handle to a scene object or component. It never owns; once the object is
// destroyed (at the end of the frame Destroy was called in) the handle reads as absent.
// Pools, timers and components keep these instead of raw pointers to things they don't own.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_Id(object ? static_cast<const Object*>(object)->GetInstanceId() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The object, or null when it is absent.
    T* Get() const { return static_cast<T*>(ObjectTable::Lookup(m_Id)); }
    // True while the object is alive.
    bool IsValid() const { return Get() != nullptr; }
    explicit operator bool() const { return IsValid(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    ObjectId GetId() const { return m_Id; }
    // Two handles are equal when they were taken from the same object (alive or not).
    bool operator==(const Ref& other) const { return m_Id == other.m_Id; }
    bool operator==(const T* object) const { return Get() == object; }

private:
    ObjectId m_Id;
};

// Presence test with the meaning the pools rely on: null or destroyed is absent.
inline bool IsPresent(const Object* object) { return object != nullptr; }
template <class T> bool IsPresent(const Ref<T>& ref) { return ref.IsValid(); }

} // namespace Engine

template <class T> struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& r) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(r.GetId().index) << 32) | r.GetId().generation);
    }
};
