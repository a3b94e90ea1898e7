#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Quarn {

class EdgeHeldLabel;
class ScreenCard;

// A box on screen, in viewport shares from the lower left.
struct ScreenBox {
    Engine::Vector2 lo{0, 0}, hi{0, 0};
    bool Overlaps(const ScreenBox& other) const {
        return lo.x < other.hi.x && other.lo.x < hi.x && lo.y < other.hi.y && other.lo.y < hi.y;
    }
};

// The stretches along one axis of the screen that some boxes take (at most 16: the rest are
// let be), and the free place nearest to a wanted one among them.
struct ScreenSpans {
    std::array<Engine::Vector2, 16> spans{};
    size_t count = 0;
    // Takes `box`'s stretch along `axis` when it reaches into from..to along the other axis.
    void Add(const ScreenBox& box, int axis, float from, float to);
    // The centre nearest to `wanted`, within lo..hi, of a box of half length `half` along the
    // axis that keeps `clearance` from every stretch; false when there is none.
    bool NearestFree(float wanted, float half, float clearance, float lo, float hi, float& out) const;
};

// What stands on the screen of one camera that other marks keep clear of: the cards of the world
// (a trade post's board) and the labels over it (prices, levels). Kept on the camera's object;
// cards and labels enter it while they are enabled. A label held at the screen's edge slides
// past the cards and the labels standing at their places; the drag hint's card moves off the
// labels.
class ScreenCards : public Engine::ComponentT<ScreenCards> {
public:
    // The list of `camera`, made on its object the first time it is asked for.
    static ScreenCards* Of(Engine::Camera& camera);
    // Room for the cards and labels a screen shows at once.
    void Awake() override;
    // How a card of `halfWidth` by `halfHeight` in the units of `t`, lying in its own plane and
    // seen at `anchor` (whose viewport point is `seen`), lies on screen: the viewport offsets of
    // its right and top edges' middles from its centre.
    struct Axes {
        Engine::Vector2 across{0, 0}, up{0, 0};
        // The half size on screen, viewport shares, of the card scaled by `x` and `y`.
        Engine::Vector2 Half(float x = 1.0f, float y = 1.0f) const {
            return {std::abs(across.x) * x + std::abs(up.x) * y, std::abs(across.y) * x + std::abs(up.y) * y};
        }
    };
    static Axes AxesOnScreen(const Engine::Camera& camera, const Engine::Transform& t,
                             const Engine::Vector3& anchor, const Engine::Vector3& seen, float halfWidth,
                             float halfHeight);

    void Add(const ScreenCard* card);
    void Remove(const ScreenCard* card);
    void Add(const EdgeHeldLabel* label);
    void Remove(const EdgeHeldLabel* label);

    // What the interface's top bar takes of the screen, set by the form that shows it: the
    // share of the screen's height it reaches down from the top, and the box of what hangs below
    // it (the settings gear; an empty box when nothing does).
    void SetTopBar(float reach, const ScreenBox& below) {
        topBarReach = reach;
        belowTopBar = below;
    }
    float TopBarReach() const { return topBarReach; }
    const ScreenBox& BelowTopBar() const { return belowTopBar; }

    const std::vector<const ScreenCard*>& Cards() const { return cards; }
    const std::vector<const EdgeHeldLabel*>& Labels() const { return labels; }

    bool WantsFrameCalls() const override { return false; }

    // A card's or label's place in the main camera's list. A copy (a clone of the object) is in
    // no list until it joins one itself.
    class Entry {
    public:
        Entry() = default;
        Entry(const Entry&) {}
        Entry& operator=(const Entry&) { return *this; }
        // Enters the main camera's list once; the list the item is in, or null without a camera.
        template <class T> ScreenCards* Join(const T* item) {
            if (!list) {
                if (Engine::Camera* camera = MainCamera()) {
                    list = Of(*camera);
                    list->Add(item);
                }
            }
            return list.Get();
        }
        template <class T> void Leave(const T* item) {
            if (ScreenCards* in = list.Get()) {
                in->Remove(item);
            }
            list = nullptr;
        }

    private:
        Engine::Ref<ScreenCards> list;
    };

private:
    static Engine::Camera* MainCamera();

    float topBarReach = 0.0f;
    ScreenBox belowTopBar;
    std::vector<const ScreenCard*> cards;
    std::vector<const EdgeHeldLabel*> labels;
};

} // namespace Quarn
