#include "engine/tween/Tweens.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Tweens {

namespace {

// A value of one scene object, read and written through plain functions: it holds nothing the
// heap has to give (the record itself comes from the tween pool).
template <class T, class C> class ObjectTween : public Tween {
public:
    using Getter = T (*)(C&);
    using Setter = void (*)(C&, const T&);

    ObjectTween(C* target, Getter get, Setter set, const T& end, float duration)
        : Tween(duration), m_Object(target), m_Get(get), m_Set(set), m_End(end) {}

protected:
    void OnFirstStart() override {
        C* object = m_Object.Get();
        m_Start = object ? m_Get(*object) : T{};
    }
    void Render(float time) override {
        if (C* object = m_Object.Get()) {
            m_Set(*object, ValueTween<T>::Interpolate(m_Start, m_End, Progress(time)));
        }
    }

private:
    Ref<C> m_Object;
    Getter m_Get;
    Setter m_Set;
    T m_Start{};
    T m_End;
};

template <class T, class C>
TweenPtr Make(C* target, T (*get)(C&), void (*set)(C&, const T&), const T& to, float duration) {
    auto tween = MakePooled<ObjectTween<T, C>>(target, get, set, to, duration);
    tween->SetTarget(target);
    TweenSystem::Get().Add(tween);
    return tween;
}

template <class T>
TweenPtr MakeFree(std::function<T()> get, std::function<void(const T&)> set, const T& to, float d) {
    auto tween = MakePooled<ValueTween<T>>(std::move(get), std::move(set), to, d);
    TweenSystem::Get().Add(tween);
    return tween;
}

using TF = Transform;

} // namespace

TweenPtr Move(Transform* t, const Vector3& to, float d) {
    return Make<Vector3, TF>(
        t, [](TF& x) { return x.GetPosition(); }, [](TF& x, const Vector3& v) { x.SetPosition(v); }, to, d);
}

TweenPtr LocalMove(Transform* t, const Vector3& to, float d) {
    return Make<Vector3, TF>(
        t, [](TF& x) { return x.GetLocalPosition(); }, [](TF& x, const Vector3& v) { x.SetLocalPosition(v); },
        to, d);
}

namespace {

template <int AXIS> float GetLocalAxis(TF& x) {
    return x.GetLocalPosition()[AXIS];
}

template <int AXIS> void SetLocalAxis(TF& x, const float& v) {
    Vector3 p = x.GetLocalPosition();
    p[AXIS] = v;
    x.SetLocalPosition(p);
}

template <int AXIS> TweenPtr LocalAxis(Transform* t, float to, float d) {
    return Make<float, TF>(t, &GetLocalAxis<AXIS>, &SetLocalAxis<AXIS>, to, d);
}

} // namespace

TweenPtr LocalMoveX(Transform* t, float to, float d) {
    return LocalAxis<0>(t, to, d);
}
TweenPtr LocalMoveY(Transform* t, float to, float d) {
    return LocalAxis<1>(t, to, d);
}
TweenPtr LocalMoveZ(Transform* t, float to, float d) {
    return LocalAxis<2>(t, to, d);
}

TweenPtr MoveY(Transform* t, float to, float d) {
    return Make<float, TF>(
        t, [](TF& x) { return x.GetPosition().y; },
        [](TF& x, const float& v) {
            // Read afresh each step to keep changes made to x and z while the tween runs.
            Vector3 p = x.GetPosition();
            p.y = v;
            x.SetPosition(p);
        },
        to, d);
}

TweenPtr Scale(Transform* t, const Vector3& to, float d) {
    return Make<Vector3, TF>(
        t, [](TF& x) { return x.GetLocalScale(); }, [](TF& x, const Vector3& v) { x.SetLocalScale(v); }, to,
        d);
}

TweenPtr Scale(Transform* t, float to, float d) {
    // One number scales all three axes, so 2 ends at (2, 2, 2).
    return Scale(t, Vector3(to), d);
}

// The angles become a quaternion once, here, and only that end orientation is kept. A turn from 0
// to 270 degrees about one axis therefore goes 90 degrees the other way.
TweenPtr LocalRotate(Transform* t, const Vector3& euler, float d) {
    return Make<Quaternion, TF>(
        t, [](TF& x) { return x.GetLocalRotation(); },
        [](TF& x, const Quaternion& q) { x.SetLocalRotation(q); }, Math::EulerToQuaternion(euler), d);
}

TweenPtr AnchorPos(RectTransform* r, const Vector2& to, float d) {
    return Make<Vector2, RectTransform>(
        r, [](RectTransform& x) { return x.GetAnchoredPosition(); },
        [](RectTransform& x, const Vector2& v) { x.SetAnchoredPosition(v); }, to, d);
}

// SetAlpha clamps to 0 to 1, so values beyond that range are cut off. With linear progress from 0
// to 1.5, full alpha is reached two thirds of the way through.
TweenPtr Fade(CanvasGroup* g, float to, float d) {
    return Make<float, CanvasGroup>(
        g, [](CanvasGroup& x) { return x.GetAlpha(); }, [](CanvasGroup& x, const float& v) { x.SetAlpha(v); },
        to, d);
}

TweenPtr Fade(Graphic* g, float to, float d) {
    return Make<float, Graphic>(
        g, [](Graphic& x) { return x.GetColor().a; },
        [](Graphic& x, const float& v) {
            // Only alpha is replaced, so a colour change made during the fade is kept.
            Vector4 c = x.GetColor();
            c.a = v;
            x.SetColor(c);
        },
        to, d);
}

TweenPtr To(std::function<float()> get, std::function<void(const float&)> set, float to, float d) {
    return MakeFree<float>(std::move(get), std::move(set), to, d);
}

TweenPtr To(std::function<Vector2()> get, std::function<void(const Vector2&)> set, const Vector2& to,
            float d) {
    return MakeFree<Vector2>(std::move(get), std::move(set), to, d);
}

TweenPtr To(std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& to,
            float d) {
    return MakeFree<Vector3>(std::move(get), std::move(set), to, d);
}

SequencePtr NewSequence() {
    auto s = MakePooled<Sequence>();
    TweenSystem::Get().Add(s);
    return s;
}

int Kill(const Object* target, bool complete) {
    // A null target kills nothing and gives 0; it does not select the tweens that have no target.
    return target ? TweenSystem::Get().KillByTarget(target->GetInstanceId(), complete) : 0;
}

bool IsTweening(const Object* target) {
    return target && TweenSystem::Get().IsTweening(target->GetInstanceId());
}

void KillAll() {
    TweenSystem::Get().KillAll();
}

} // namespace Engine::Tweens
