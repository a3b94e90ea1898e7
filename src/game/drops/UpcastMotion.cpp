/*
 * Splits a jump into a rise and a fall whose times follow from height and gravity, then evaluates
 * the position from the total time flown rather than adding up steps. SetInfo must come first,
 * with a gravity above zero since it is a divisor.
 */
#include "game/drops/UpcastMotion.h"

#include <algorithm>
#include <cmath>

namespace Quarn {

void UpcastMotion::SetInfo(const Engine::Vector3& start, const Engine::Vector3& end, float apex,
                           float gravity) {
    height = std::max(apex, end.y - start.y);
    horizontalDirection = {end.x - start.x, 0.0f, end.z - start.z};
    horizontalDistance = glm::length(horizontalDirection);
    // A jump straight up has no ground direction to normalise.
    horizontalDirection =
        horizontalDistance > 0 ? horizontalDirection / horizontalDistance : Engine::Vector3(0.0f);
    // With gravity 10, apex 5 and an end 3.75 above the start, the rise takes 1 second from speed
    // 10 and the 1.25 fall takes 0.5, so 1.5 in all.
    t1 = std::sqrt(2.0f * height / gravity);
    ySpeed = t1 * gravity;
    t2 = std::sqrt(std::abs(end.y - start.y - height) * 2.0f / gravity);
    duration = t1 + t2;
    startPos = nowPos = start;
    g = gravity;
    runDelta = 0;
}

void UpcastMotion::Update(float delta) {
    runDelta += delta;
    // A jump of no duration counts as finished, which avoids dividing by zero.
    const float p = duration > 0 ? std::clamp(runDelta / duration, 0.0f, 1.0f) : 1.0f;
    nowPos.x = startPos.x + p * horizontalDirection.x * horizontalDistance;
    nowPos.z = startPos.z + p * horizontalDirection.z * horizontalDistance;
    if (runDelta < t1) {
        nowPos.y = startPos.y + ySpeed * runDelta - 0.5f * g * runDelta * runDelta;
    } else {
        const float t = runDelta - t1;
        nowPos.y = startPos.y + height - 0.5f * g * t * t;
    }
}

} // namespace Quarn
