#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTween.h"

#include <functional>

namespace Engine {

class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class Object;

// Making tweens. Each starts running at once (from this frame's tween step) unless it is
// put into a sequence; each has its transform, group or graphic as target.
namespace Tweens {

// World position.
TweenPtr Move(Transform* transform, const Vector3& to, float duration);
TweenPtr LocalMove(Transform* transform, const Vector3& to, float duration);
TweenPtr LocalMoveX(Transform* transform, float to, float duration);
TweenPtr LocalMoveY(Transform* transform, float to, float duration);
TweenPtr LocalMoveZ(Transform* transform, float to, float duration);
// World y only.
TweenPtr MoveY(Transform* transform, float to, float duration);
// Local scale.
TweenPtr Scale(Transform* transform, const Vector3& to, float duration);
TweenPtr Scale(Transform* transform, float to, float duration);
// Local rotation to Euler angles in degrees, along the shorter arc.
TweenPtr LocalRotate(Transform* transform, const Vector3& toEulerDegrees, float duration);
// Anchored position of a UI rectangle.
TweenPtr AnchorPos(RectTransform* rect, const Vector2& to, float duration);
// Alpha of a canvas group, or of a graphic's colour.
TweenPtr Fade(CanvasGroup* group, float to, float duration);
TweenPtr Fade(Graphic* graphic, float to, float duration);
// Any value through a getter and a setter; give it a target with SetTarget to kill it by one.
TweenPtr To(std::function<float()> getter, std::function<void(const float&)> setter, float to,
            float duration);
TweenPtr To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, const Vector2& to,
            float duration);
TweenPtr To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& to,
            float duration);
// An empty sequence, running.
SequencePtr NewSequence();

// Stops every running tween whose target is `target`; with `complete` they jump to their end
// first. Returns how many.
int Kill(const Object* target, bool complete = false);
// True while a tween with this target runs.
bool IsTweening(const Object* target);
// Stops everything without callbacks (tests and resets).
void KillAll();

} // namespace Tweens
} // namespace Engine
