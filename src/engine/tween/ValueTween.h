#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace Engine {

// Moves a value from what the getter reads at the start to `end`, through the setter.
// T is float or a glm vector; quaternions interpolate along the shorter arc.
template <class T> class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_End(end) {}

    const T& GetStartValue() const { return m_Start; }
    const T& GetEndValue() const { return m_End; }

protected:
    void OnFirstStart() override { m_Start = m_Getter(); }
    void Render(float time) override { m_Setter(Interpolate(m_Start, m_End, Progress(time))); }

public:
    static T Interpolate(const T& a, const T& b, float t) {
        if constexpr (std::is_same_v<T, Quaternion>) {
            return Math::Slerp(a, b, t);
        } else {
            return a + (b - a) * t;
        }
    }

private:
    Getter m_Getter;
    Setter m_Setter;
    T m_Start{};
    T m_End;
};

} // namespace Engine
