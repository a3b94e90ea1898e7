#pragma once

#include "bot/BotView.h"
#include "engine/core/Math.h"
#include "game/GameContext.h"

#include <optional>
#include <vector>

namespace Game::Bot {

// Where the digger can stand to do something: open ground around a point, and the spot beside a
// platform or a building's foundation it can walk to and pay from.
class BotStandPoints {
public:
    // For the world of `context`'s controller; `context` outlives the points.
    explicit BotStandPoints(const Quarn::GameContext& context) : m_Context(&context) {}

    // Of eight points `radius` around `centre` on open ground, the nearest to `from`.
    std::optional<Engine::Vector3> Near(const Engine::Vector3& centre, float radius,
                                        const Engine::Vector3& from) const;
    // The nearest spot to `from` that the digger can walk to and pay for `offer` from.
    std::optional<Engine::Vector3> For(const BotView::Offer& offer, const Engine::Vector3& from) const;

private:
    bool Walkable(Engine::Vector3 point) const;
    // Open ground the digger can walk to from `from`.
    bool Reachable(const Engine::Vector3& point, const Engine::Vector3& from) const;

    const Quarn::GameContext* m_Context;
    mutable std::vector<Engine::Vector3> m_Scratch; // path points of reachability checks
};

} // namespace Game::Bot
