#include "game/buildings/ScreenCards.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace Quarn {

namespace {

template <class T> void Drop(std::vector<const T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <class T> void Keep(std::vector<const T*>& list, const T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

} // namespace

void ScreenSpans::Add(const ScreenBox& box, int axis, float from, float to) {
    const int across = 1 - axis;
    if (count < spans.size() && box.lo[across] < to && box.hi[across] > from) {
        spans[count++] = {box.lo[axis], box.hi[axis]};
    }
}

bool ScreenSpans::NearestFree(float wanted, float half, float clearance, float lo, float hi,
                              float& out) const {
    const float room = half + clearance;
    const auto isFree = [&](float at) {
        if (at < lo || at > hi) {
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            if (at > spans[i].x - room && at < spans[i].y + room) {
                return false;
            }
        }
        return true;
    };
    if (isFree(wanted)) {
        out = wanted;
        return true;
    }
    bool found = false;
    for (size_t i = 0; i < count; ++i) {
        // Just past either end of a stretch (a hair further, so the end itself counts as free).
        for (const float at : {spans[i].x - room - 1e-5f, spans[i].y + room + 1e-5f}) {
            if (isFree(at) && (!found || std::abs(at - wanted) < std::abs(out - wanted))) {
                out = at;
                found = true;
            }
        }
    }
    return found;
}

Engine::Camera* ScreenCards::MainCamera() {
    return Engine::Camera::GetMain();
}

ScreenCards* ScreenCards::Of(Engine::Camera& camera) {
    return camera.GetGameObject()->GetOrAddComponent<ScreenCards>();
}

ScreenCards::Axes ScreenCards::AxesOnScreen(const Engine::Camera& camera, const Engine::Transform& t,
                                            const Engine::Vector3& anchor, const Engine::Vector3& seen,
                                            float halfWidth, float halfHeight) {
    const Engine::Vector3 scale = t.GetLossyScale();
    const Engine::Vector3 r = camera.WorldToViewportPoint(anchor + t.GetRight() * (halfWidth * scale.x));
    const Engine::Vector3 u = camera.WorldToViewportPoint(anchor + t.GetUp() * (halfHeight * scale.y));
    return {{r.x - seen.x, r.y - seen.y}, {u.x - seen.x, u.y - seen.y}};
}

void ScreenCards::Awake() {
    constexpr size_t ROOM = 32;
    cards.reserve(ROOM);
    labels.reserve(ROOM);
}

void ScreenCards::Add(const ScreenCard* card) {
    Keep(cards, card);
}

void ScreenCards::Remove(const ScreenCard* card) {
    Drop(cards, card);
}

void ScreenCards::Add(const EdgeHeldLabel* label) {
    Keep(labels, label);
}

void ScreenCards::Remove(const EdgeHeldLabel* label) {
    Drop(labels, label);
}

} // namespace Quarn
