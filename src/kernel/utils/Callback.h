#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Kernel {

template <class Signature> class Callback;

// A callable that compares by identity, so listeners, timers and ticks can be removed
// with a value built anew:
//   - Bind(object, &Type::Method): equal to any other Bind of the same method on the same
//     object, however often it is built;
//   - a free function pointer: equal to another callback of the same function;
//   - a lambda or other callable object: each construction is a new identity; only copies
//     of that same callback value compare equal (keep the value if you mean to remove it);
//   - a null callback equals only a null callback.
// Calling a null callback is a programming error (it asserts nothing and does nothing).
template <class R, class... Args> class Callback<R(Args...)> {
public:
    // The null callback.
    Callback() = default;
    // The null callback, spelled out.
    Callback(std::nullptr_t) {}
    // A free function (null pointer gives the null callback).
    Callback(R (*function)(Args...)) {
        if (function) {
            m_Invoke = &InvokeFunction;
            std::memcpy(m_Method, &function, sizeof(function));
        }
    }
    // A lambda or other callable object, owned by the callback and its copies.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Callback> && !std::is_pointer_v<D> &&
                                       !std::is_null_pointer_v<D> && std::is_invocable_r_v<R, D&, Args...>>>
    Callback(F&& callable) {
        auto holder = std::make_shared<D>(std::forward<F>(callable));
        m_Object = holder.get();
        m_Holder = std::move(holder);
        m_Invoke = &InvokeCallable<D>;
    }

    // `method` of `object`; the callback does not own the object, whose owner removes it.
    template <class T, class M> static Callback Bind(T* object, M method) {
        static_assert(std::is_member_function_pointer_v<M>, "Bind takes a member function");
        static_assert(sizeof(M) <= METHOD_BYTES, "member function pointer too large");
        Callback cb;
        if (object && method) {
            cb.m_Object = const_cast<std::remove_const_t<T>*>(object);
            std::memcpy(cb.m_Method, &method, sizeof(M));
            cb.m_Invoke = &InvokeMember<T, M>;
        }
        return cb;
    }

    // Calls the target; a null callback does nothing (and returns a default R).
    R operator()(Args... args) const {
        if (!m_Invoke) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return m_Invoke(*this, std::forward<Args>(args)...);
    }

    // True unless this is the null callback.
    explicit operator bool() const { return m_Invoke != nullptr; }

    // Identity comparison as described above.
    bool operator==(const Callback& other) const {
        return m_Invoke == other.m_Invoke && m_Object == other.m_Object &&
               std::memcmp(m_Method, other.m_Method, METHOD_BYTES) == 0;
    }
    bool operator==(std::nullptr_t) const { return m_Invoke == nullptr; }

private:
    static constexpr size_t METHOD_BYTES = 2 * sizeof(void*);
    using Invoker = R (*)(const Callback&, Args...);

    static R InvokeFunction(const Callback& self, Args... args) {
        R (*function)(Args...);
        std::memcpy(&function, self.m_Method, sizeof(function));
        return function(std::forward<Args>(args)...);
    }
    template <class T, class M> static R InvokeMember(const Callback& self, Args... args) {
        M method;
        std::memcpy(&method, self.m_Method, sizeof(M));
        T* object = static_cast<T*>(const_cast<void*>(self.m_Object));
        return std::invoke(method, object, std::forward<Args>(args)...);
    }
    template <class D> static R InvokeCallable(const Callback& self, Args... args) {
        // Keep the callable alive for the call even if the callback is reset from inside it.
        std::shared_ptr<void> keep = self.m_Holder;
        return std::invoke(*static_cast<D*>(keep.get()), std::forward<Args>(args)...);
    }

    Invoker m_Invoke = nullptr;
    const void* m_Object = nullptr; // bound object, or the owned callable
    alignas(void*) unsigned char m_Method[METHOD_BYTES] = {};
    std::shared_ptr<void> m_Holder; // owns a callable object; empty otherwise
};

} // namespace Kernel
