#include "game/controller/FirstHints.h"

#include "data/rows/DRBuild.h"
#include "data/rows/DRPlatform.h"
#include "data/user/UserData.h"
#include "game/GameContext.h"
#include "game/buildings/BuildInteractiveScript.h"
#include "game/buildings/BuildScript.h"
#include "game/buildings/PlatformScript.h"
#include "game/buildings/TreasureScript.h"
#include "game/characters/Player.h"
#include "game/controller/GameBaseController.h"
#include "game/holes/HoleScript.h"
#include "map/layout/BuildType.h"
#include "map/records/BuildData.h"
#include "map/records/HoleData.h"
#include "map/records/PlatformData.h"
#include "map/records/TreasureData.h"

#include <optional>

namespace Quarn {

namespace {

using Engine::Math::GroundDistanceSqr;

// Keeps the nearest of the points offered.
struct Nearest {
    Engine::Vector3 from;
    std::optional<Engine::Vector3> best;
    float distance = 0;
    void Offer(const Engine::Vector3& p) {
        const float d = GroundDistanceSqr(p, from);
        if (!best || d < distance) {
            best = p;
            distance = d;
        }
    }
};

std::optional<Engine::Vector3> NearestHole(const GameBaseController& controller,
                                           const Engine::Vector3& from) {
    Nearest nearest{from};
    for (const auto& hole : controller.GetHoleScripts()) {
        const Engine::GameObject* go = hole->GetGameObject();
        if (go && go->IsActiveInHierarchy() && hole->Available()) {
            nearest.Offer(hole->Data()->pos);
        }
    }
    return nearest.best;
}

// The nearest platform or building whose price the player holds.
std::optional<Engine::Vector3> NearestAffordable(const GameBaseController& controller,
                                                 const Engine::Vector3& from) {
    const Game::UserData& user = controller.Context().User();
    Nearest nearest{from};
    for (const auto& script : controller.GetPlatformScripts()) {
        const PlatformData* d = script->Data();
        if (!d->Open && d->OpenAble && d->Config &&
            user.HasEnoughItem(d->Config->ItemID(), d->Config->ItemCount() - d->Cost)) {
            nearest.Offer(d->Pos);
        }
    }
    for (const auto& script : controller.GetBuildScripts()) {
        const BuildData* d = script->GetData();
        if (!d->Open && d->PlatformOpen && d->Config && !script->IsLevelLocked() && d->Price() > 0 &&
            user.HasEnoughItem(d->Config->ItemID(), d->Price() - d->Cost)) {
            nearest.Offer(d->ScriptableBuild.CostItemPos);
        }
    }
    return nearest.best;
}

std::optional<Engine::Vector3> NearestChest(const GameBaseController& controller,
                                            const Engine::Vector3& from) {
    Nearest nearest{from};
    for (const auto& chest : controller.GetTreasureScripts()) {
        const TreasureData* d = chest->Data();
        if (d->PlatformOpen && !d->Rewarded) {
            nearest.Offer(d->Pos);
        }
    }
    return nearest.best;
}

std::optional<Engine::Vector3> TradePost(const GameBaseController& controller) {
    if (controller.Context().User().Sand.Value() < FirstHints::TRADE_SAND) {
        return std::nullopt;
    }
    for (const auto& script : controller.GetBuildScripts()) {
        const BuildData* d = script->GetData();
        if (d->Open && d->ScriptableBuild.Type == BuildType::TRADE) {
            if (const auto* post = dynamic_cast<const BuildInteractiveScript*>(script.get())) {
                return post->GetActionZonePos();
            }
        }
    }
    return std::nullopt;
}

} // namespace

FirstHints::Inputs FirstHints::InputsOf(const GameBaseController& controller) {
    const Game::UserData& user = controller.Context().User();
    Inputs in;
    in.sand = user.Sand.Value();
    in.gold = user.Gold.Value();
    in.level = user.Level.Value();
    in.world = user.World.Value();
    in.hintsDone = user.HintsDone.Count();
    in.worldRevision = controller.GetWorldRevision();
    in.started = controller.IsStarted() && controller.GetPlayer() != nullptr;
    return in;
}

FirstHints::Hint FirstHints::Pick(const GameBaseController& controller, Engine::Vector3& anchor) {
    const Game::UserData& user = controller.Context().User();
    const Player* player = controller.GetPlayer();
    if (!player || !player->CacheTransform() || !controller.IsStarted()) {
        return NONE;
    }
    if (!user.IsHintDone(DRAG)) {
        return DRAG;
    }
    const Engine::Vector3 at = player->CacheTransform()->GetPosition();
    struct Candidate {
        Hint hint;
        std::optional<Engine::Vector3> (*where)(const GameBaseController&, const Engine::Vector3&);
    };
    static constexpr Candidate CANDIDATES[] = {
        {DIG, &NearestHole},
        {BUY, &NearestAffordable},
        {CHEST, &NearestChest},
        {TRADE, [](const GameBaseController& c, const Engine::Vector3&) { return TradePost(c); }},
    };
    for (const Candidate& c : CANDIDATES) {
        if (user.IsHintDone(c.hint)) {
            continue;
        }
        if (const std::optional<Engine::Vector3> p = c.where(controller, at)) {
            anchor = *p;
            return c.hint;
        }
    }
    return NONE;
}

void FirstHints::Done(const GameContext& context, Hint hint) {
    context.User().SetHintDone(hint);
}

} // namespace Quarn
