#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace Engine {

namespace {

// Rubber-band: the further past the end, the less the content follows the finger.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    // Approaches viewSize as the overshoot grows and keeps the sign of overStretching. An
    // overshoot of 100 in a view of 200 gives 1 - 1 / 1.275, about 0.216, so the content goes
    // about 43 past its end.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring toward `target` (the usual game-maths smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step went past the target, from either side. Landing on the target with no
    // velocity keeps the spring from swinging beyond it.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0;
    }
    return result;
}

} // namespace

RectTransform* ScrollRect::GetViewport() const {
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return RectTransform::Of(GetTransform());
}

void ScrollRect::OnDisable() {
    // If the drag flag stayed set, LateUpdate would neither glide nor pull back once the object is
    // enabled again.
    m_Dragging = false;
    m_Velocity = {0, 0};
}

bool ScrollRect::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::InitializePotentialDrag || type == PointerEventType::BeginDrag ||
           type == PointerEventType::Drag || type == PointerEventType::EndDrag;
}

bool ScrollRect::LocalPoint(const Vector2& screen, Vector2& local) const {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(GetViewport(), screen, local);
}

void ScrollRect::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    if (!content) {
        return;
    }
    switch (type) {
    case PointerEventType::InitializePotentialDrag:
        m_Velocity = {0, 0};
        break;
    case PointerEventType::BeginDrag:
        // Start from the press point, so the threshold distance is not lost.
        LocalPoint(data.pressPosition, m_PointerStart);
        m_ContentStart = GetContentPosition();
        m_Dragging = true;
        [[fallthrough]];
    case PointerEventType::Drag: {
        Vector2 local;
        if (!LocalPoint(data.position, local)) {
            return;
        }
        // Start plus whole travel, not a sum of small steps, so the rubber-band is worked out from
        // the full overshoot and does not build on its own earlier result. The pointer is measured
        // in the viewport's space because the content's own space moves with the drag.
        Vector2 position = m_ContentStart + (local - m_PointerStart);
        const Vector2 offset = CalculateOffset(position - GetContentPosition());
        // This puts the content exactly at its limit; the elastic case below then lets it out
        // again by the damped amount. The offset points back inside, so subtracting moves outward.
        position += offset;
        if (movementType == MovementType::Elastic) {
            Rect contentBounds, view;
            GetBounds(contentBounds, view);
            for (int axis = 0; axis < 2; ++axis) {
                if (offset[axis] != 0) {
                    position[axis] -= RubberDelta(offset[axis], view.Size()[axis]);
                }
            }
        }
        SetContentPosition(position);
        break;
    }
    case PointerEventType::EndDrag:
        // The velocity is kept, and LateUpdate carries on from it.
        m_Dragging = false;
        break;
    default:
        break;
    }
}

Vector2 ScrollRect::GetContentPosition() const {
    return Vector2(content->GetLocalPosition());
}

void ScrollRect::SetContentPosition(Vector2 position) {
    const Vector2 current = GetContentPosition();
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    if (position != current) {
        const float z = content->GetLocalPosition().z;
        content->SetLocalPosition({position.x, position.y, z});
    }
}

void ScrollRect::GetBounds(Rect& contentBounds, Rect& viewBounds) const {
    const RectTransform* view = GetViewport();
    viewBounds = view ? view->GetRect() : Rect{};
    const Rect c = content->GetRect();
    const Vector2 at(content->GetLocalPosition());
    Vector2 lo = at + c.Min(), hi = at + c.Max();
    // Content smaller than the view is treated as view-sized, grown away from its pivot.
    const Vector2 pivot = content->GetPivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Content 100 high in a view of 300 with a pivot y of 1 has an excess of 200, all of it
        // added below, so its top edge stays the one that is aligned.
        const float excess = viewBounds.Size()[axis] - (hi[axis] - lo[axis]);
        if (excess > 0) {
            lo[axis] -= excess * pivot[axis];
            hi[axis] += excess * (1 - pivot[axis]);
        }
    }
    contentBounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset(0, 0);
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    Rect c, v;
    GetBounds(c, v);
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        const float lo = c.Min()[axis] + delta[axis];
        const float hi = c.Max()[axis] + delta[axis];
        // The content has to cover the view, so a gap at the low end gives a negative offset and
        // one at the high end a positive one. With a view from 0 to 100 and content moved to 20 to
        // 220, the offset is -20. The padding in GetBounds rules out gaps at both ends at once.
        if (lo > v.Min()[axis]) {
            offset[axis] = v.Min()[axis] - lo;
        } else if (hi < v.Max()[axis]) {
            offset[axis] = v.Max()[axis] - hi;
        }
    }
    return offset;
}

void ScrollRect::LateUpdate() {
    if (!content) {
        return;
    }
    const float dt = Time::GetUnscaledDeltaTime();
    const Vector2 offset = CalculateOffset({0, 0});
    if (!m_Dragging && (offset != Vector2(0, 0) || m_Velocity != Vector2(0, 0))) {
        Vector2 position = GetContentPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                // The spring starts from the velocity left by the drag or glide, so running past
                // an end turns into the pull-back without a jolt.
                float speed = m_Velocity[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1) {
                    speed = 0;
                }
                m_Velocity[axis] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of the frame rate: at 0.135 a
                // velocity of 1000 falls to 135 after one second, however many frames that took.
                m_Velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(m_Velocity[axis]) < 1) {
                    m_Velocity[axis] = 0;
                }
                position[axis] += m_Velocity[axis] * dt;
            } else {
                m_Velocity[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Measured for the place about to be taken, so a clamped glide does not show past the
            // end even for one frame.
            position += CalculateOffset(position - GetContentPosition());
        }
        SetContentPosition(position);
    }
    const Vector2 now = GetContentPosition();
    if (m_Dragging && inertia && dt > 0 && m_HasPrev) {
        const Vector2 velocity = (now - m_PrevPosition) / dt;
        // At a dt of 0.02 the new sample weighs 0.2, and from 0.1 up it replaces the old value. A
        // finger that rests before lifting feeds in zeros, so the content is not thrown.
        m_Velocity = glm::mix(m_Velocity, velocity, std::min(1.0f, dt * 10));
    }
    if (!m_HasPrev || now != m_PrevPosition) {
        if (m_HasPrev) {
            onValueChanged.Invoke(GetNormalizedPosition());
        }
        // The position was read before the listeners ran, so a move made by one of them is
        // reported by the next LateUpdate.
        m_PrevPosition = now;
        m_HasPrev = true;
    }
}

Vector2 ScrollRect::GetNormalizedPosition() const {
    if (!content) {
        return {0, 0};
    }
    Rect c, v;
    GetBounds(c, v);
    Vector2 result(0, 0);
    for (int axis = 0; axis < 2; ++axis) {
        // Zero when the content fits, thanks to the padding. A view from 0 to 100 over content
        // from -50 to 150 has a range of 100 and reads 0.5. The result is not clamped, so an
        // elastic overshoot reads below 0 or above 1.
        const float range = c.Size()[axis] - v.Size()[axis];
        if (range <= 0.0001f) {
            result[axis] = v.Min()[axis] > c.Min()[axis] ? 1.0f : 0.0f;
            continue;
        }
        result[axis] = (v.Min()[axis] - c.Min()[axis]) / range;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(const Vector2& normalized) {
    if (!content) {
        return;
    }
    Rect c, v;
    GetBounds(c, v);
    Vector2 position = GetContentPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float range = c.Size()[axis] - v.Size()[axis];
        // The inverse of GetNormalizedPosition: at 1 with a range of 100, the content's low edge
        // goes 100 below the view's, which brings the high edges together.
        const float wantedMin = v.Min()[axis] - normalized[axis] * range;
        position[axis] += wantedMin - c.Min()[axis];
    }
    content->SetLocalPosition({position.x, position.y, content->GetLocalPosition().z});
    m_Velocity = {0, 0};
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Vector2 p = GetNormalizedPosition();
    p.y = value;
    // SetNormalizedPosition writes both axes, and would realign x even where there is no range to
    // scroll, so x is saved here and put back.
    const float x = content ? content->GetLocalPosition().x : 0;
    SetNormalizedPosition(p);
    if (content) {
        const Vector3 at = content->GetLocalPosition();
        content->SetLocalPosition({x, at.y, at.z});
    }
}

} // namespace Engine
