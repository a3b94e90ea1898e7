/*
 * Builds ready-made tweens by pairing a getter and a setter with an end value, then registers them
 * with TweenSystem. Make serves engine objects and ties the tween to its target; MakeFree serves
 * plain functions and sets no target. The getter runs when the tween starts, not when it is
 * created, so a delayed tween begins from whatever the value is by then.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Tweens {

namespace {

// T is the animated type and C the class of the target. Callers spell both out, because a lambda
// cannot be deduced as a std::function parameter.
template <class T, class C>
TweenPtr Make(C* target, std::function<T(C&)> get, std::function<void(C&, const T&)> set, const T& to,
              float duration) {
    // Both closures hold this Ref and test it before use, so with the target gone the getter
    // yields a default T and the setter does nothing.
    Ref<C> ref(target);
    auto tween = std::make_shared<ValueTween<T>>([ref, get]() { return ref ? get(*ref) : T{}; },
                                                 [ref, set](const T& v) {
                                                     if (ref) {
                                                         set(*ref, v);
                                                     }
                                                 },
                                                 to, duration);
    // Lets TweenSystem find the tween by target and stop it once that object is destroyed.
    tween->SetTarget(target);
    TweenSystem::Get().Add(tween);
    return tween;
}

// Nothing here checks that what the functions capture still exists. A caller that captures an
// object can call SetTarget on the result, and the tween then stops with that object.
template <class T>
TweenPtr MakeFree(std::function<T()> get, std::function<void(const T&)> set, const T& to, float d) {
    auto tween = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, d);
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

// The axis indexes the vector: 0 is x, 1 is y and 2 is z. The setter reads the whole position
// again on every step and replaces one component, so tweens on different axes of the same
// transform can run together.
TweenPtr LocalAxis(Transform* t, int axis, float to, float d) {
    return Make<float, TF>(
        t, [axis](TF& x) { return x.GetLocalPosition()[axis]; },
        [axis](TF& x, const float& v) {
            Vector3 p = x.GetLocalPosition();
            p[axis] = v;
            x.SetLocalPosition(p);
        },
        to, d);
}

} // namespace

TweenPtr LocalMoveX(Transform* t, float to, float d) {
    return LocalAxis(t, 0, to, d);
}
TweenPtr LocalMoveY(Transform* t, float to, float d) {
    return LocalAxis(t, 1, to, d);
}
TweenPtr LocalMoveZ(Transform* t, float to, float d) {
    return LocalAxis(t, 2, to, d);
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

// The sequence is registered like any other tween, and TweenSystem advances it while skipping
// tweens marked as being in a sequence.
SequencePtr NewSequence() {
    auto s = std::make_shared<Sequence>();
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
