#include "bot/BotStandPoints.h"

#include "bot/BotPath.h"
#include "game/buildings/BuildScript.h"
#include "game/controller/GameBaseController.h"
#include "map/MapData.h"
#include "map/records/BuildData.h"

#include <cmath>

namespace Game::Bot {

namespace {

using Engine::Math::GroundDistanceSqr;

// How far outside a platform's middle the digger stands to pay (the square is 2.05 each way).
constexpr float PLATFORM_STAND = 1.85f;
// How far outside a foundation the digger stands to pay (the area reaches 0.5 beyond it).
constexpr float FOUNDATION_STAND = 0.3f;

} // namespace

bool BotStandPoints::Walkable(Engine::Vector3 point) const {
    Quarn::GameBaseController* controller = m_Context->Controller;
    if (!controller) {
        return false;
    }
    // The path search rounds to the nearest quarter cell; that cell must be open ground too.
    Engine::Vector3 cell{std::nearbyint(point.x * 4.0f) / 4.0f, 0.0f, std::nearbyint(point.z * 4.0f) / 4.0f};
    return controller->GetMapData().WalkAble(point) && controller->GetMapData().WalkAble(cell);
}

bool BotStandPoints::Reachable(const Engine::Vector3& point, const Engine::Vector3& from) const {
    Quarn::GameBaseController* controller = m_Context->Controller;
    if (!controller || !Walkable(point)) {
        return false;
    }
    if (GroundDistanceSqr(point, from) < 1.5f * 1.5f) {
        return true;
    }
    return BotPath::FindPath(controller->GetMapData(), from, point, m_Scratch);
}

std::optional<Engine::Vector3> BotStandPoints::Near(const Engine::Vector3& centre, float radius,
                                                    const Engine::Vector3& from) const {
    // Eight points around, the one nearest the digger first.
    std::optional<Engine::Vector3> best;
    float bestDistance = 0;
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * 0.785398f;
        const Engine::Vector3 p{centre.x + std::cos(angle) * radius, 0.0f,
                                centre.z + std::sin(angle) * radius};
        if (!Walkable(p)) {
            continue;
        }
        const float d = GroundDistanceSqr(p, from);
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

std::optional<Engine::Vector3> BotStandPoints::For(const BotView::Offer& offer,
                                                   const Engine::Vector3& from) const {
    std::optional<Engine::Vector3> best;
    float bestDistance = 0;
    auto consider = [&](const Engine::Vector3& p) {
        if (!Reachable(p, from)) {
            return;
        }
        const float d = GroundDistanceSqr(p, from);
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    };
    const Engine::Vector3 c = offer.standPos;
    if (!offer.building) {
        // The inner square reaches 2.05 from the middle; the open neighbour's edge lies within it.
        for (float stand : {PLATFORM_STAND, PLATFORM_STAND + 0.1f, PLATFORM_STAND - 0.1f}) {
            for (float dx : {-stand, 0.0f, stand}) {
                for (float dz : {-stand, 0.0f, stand}) {
                    consider({c.x + dx, 0.0f, c.z + dz});
                }
            }
            if (best) {
                return best;
            }
        }
        return best;
    }
    const Quarn::GameBaseController* controller = m_Context->Controller;
    if (!controller) {
        return best;
    }
    for (const auto& script : controller->GetBuildScripts()) {
        const auto* d = script->GetData();
        if (d->Index != offer.index || d->ScriptableBuild.Base.empty()) {
            continue;
        }
        const auto& base = d->ScriptableBuild.Base.front();
        const float x0 = base.Min.x - FOUNDATION_STAND, x1 = base.Max.x + FOUNDATION_STAND;
        const float z0 = base.Min.z - FOUNDATION_STAND, z1 = base.Max.z + FOUNDATION_STAND;
        const float xm = (x0 + x1) * 0.5f, zm = (z0 + z1) * 0.5f;
        for (const Engine::Vector3& p :
             {Engine::Vector3{xm, 0, z0}, Engine::Vector3{xm, 0, z1}, Engine::Vector3{x0, 0, zm},
              Engine::Vector3{x1, 0, zm}, Engine::Vector3{x0, 0, z0}, Engine::Vector3{x1, 0, z0},
              Engine::Vector3{x0, 0, z1}, Engine::Vector3{x1, 0, z1}}) {
            consider(p);
        }
    }
    return best;
}

} // namespace Game::Bot
