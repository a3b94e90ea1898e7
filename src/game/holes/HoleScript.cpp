#include "game/holes/HoleScript.h"

#include "data/lookups/ItemId.h"
#include "data/lookups/SoundId.h"
#include "data/rows/DRHole.h"
#include "data/settings/GlobalSetting.h"
#include "data/user/UserData.h"
#include "data/user/WorldData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/GameEntry.h"
#include "framework/entity/EntityComponent.h"
#include "game/controller/GameBaseController.h"
#include "game/drops/EntityData.h"
#include "game/drops/EntityExtension.h"
#include "game/holes/HoleViewDefinedBase.h"
#include "game/sound/SoundExtension.h"
#include "kernel/pool/ScenePoolManager.h"
#include "kernel/utils/RandomUtils.h"
#include "kernel/utils/UID.h"
#include "map/records/HoleData.h"
#include "map/render/QuarnMap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Quarn {

namespace {

Game::WorldData* HoleWorldData(const GameBaseController* controller) {
    return controller ? controller->GetCurrentWorldData() : nullptr;
}

} // namespace

void HoleScript::SetData(std::shared_ptr<HoleData> record, Engine::GameObject* obj) {
    data = std::move(record);
    go = obj;
    hp = FullHp();
    dropItemCount.clear();
    if (data && data->Config) {
        // Room for every gradual drop of the hole now, not at its first stroke.
        dropItemCount.reserve(data->Config->DropItem().size());
        gradualDrops.reserve(data->Config->DropItem().size());
        firstDrops.reserve(data->Config->FirstDrop().size());
    }
    viewDefined = obj ? obj->GetComponent<HoleViewDefinedBase>() : nullptr;
    layoutScale = obj ? obj->GetTransform()->GetLocalScale() : Engine::Vector3(1.0f);
}

float HoleScript::FullHp() const {
    return data && data->Config ? static_cast<float>(data->Config->Hp()) : 0.0f;
}

HoleViewDefinedBase* HoleScript::GetView() const {
    return viewDefined.Get();
}

void HoleScript::OnInit() {
    if (Engine::GameObject* obj = go.Get()) {
        obj->SetActive(data->PlatformOpen);
    }
    CheckTreasure();
}

void HoleScript::OnPlatformOpen() {
    data->PlatformOpen = true;
    if (Engine::GameObject* obj = go.Get()) {
        obj->SetActive(true);
    }
    CheckTreasure();
}

bool HoleScript::Available() const {
    return data->PlatformOpen && hp > 0;
}

// `playerForward` must have unit length for the dot product to be a cosine. Height counts too, as
// d keeps all three axes. Facing (0, 0, 1) from the origin, a hole at (3, 0, 4) is 5 away with
// cosine 0.8, a hit once digDistanceSqr reaches 25.
bool HoleScript::ContactWithPlayer(const Engine::Transform* player, const Engine::Vector3& playerForward,
                                   float digDistanceSqr) const {
    Engine::GameObject* obj = go.Get();
    if (!Available() || !obj || !player) {
        return false;
    }
    const Engine::Vector3 d = obj->GetTransform()->GetPosition() - player->GetPosition();
    const float distanceSqr = glm::dot(d, d);
    if (distanceSqr > digDistanceSqr) {
        return false;
    }
    // Standing right on the hole gives no direction to face: that is no hit.
    if (distanceSqr <= 0.0f) {
        return false;
    }
    return glm::dot(d / std::sqrt(distanceSqr), playerForward) >= FACING_COS;
}

void HoleScript::OnDig(float atk) {
    Engine::GameObject* obj = go.Get();
    if (!obj || !data->Config) {
        return;
    }
    const Engine::Vector3 at = obj->GetTransform()->GetPosition();
    const Engine::Vector3 dropPos = at + Engine::Vector3(0.0f, DROP_RAISE, 0.0f);
    ShowSmoke(at);
    hp -= atk;
    const float full = FullHp();
    const float left = full > 0 ? Engine::Math::Clamp01(hp / full) : 0.0f;
    const float dug = 1.0f - left;
    for (const DropPackage& drop : TakeGradualDrops(dug)) {
        Throw(drop, dropPos);
    }
    if (HoleViewDefinedBase* view = viewDefined.Get()) {
        view->SetPercent(dug);
    }
    if (hp > 0) {
        return;
    }
    DigOut(dropPos);
}

const std::vector<DropPackage>& HoleScript::TakeGradualDrops(float dug) {
    gradualDrops.clear();
    if (!data || !data->Config) {
        return gradualDrops;
    }
    for (const Game::ItemDrop& entry : data->Config->DropItem()) {
        const int32_t id = entry.itemId;
        const int32_t total = entry.count;
        const int32_t target = Engine::Math::RoundToInt(dug * static_cast<float>(total));
        if (target == 0) {
            continue;
        }
        auto given = std::lower_bound(dropItemCount.begin(), dropItemCount.end(), id,
                                      [](const auto& e, int32_t key) { return e.first < key; });
        const bool known = given != dropItemCount.end() && given->first == id;
        const int32_t owed = target - (known ? given->second : 0);
        if (owed > 0) {
            gradualDrops.push_back({.itemId = id, .count = owed, .packageTotal = total});
            if (known) {
                given->second = target;
            } else {
                dropItemCount.insert(given, {id, target});
            }
        }
    }
    return gradualDrops;
}

void HoleScript::DigOut(const Engine::Vector3& dropPos) {
    const Game::DRHole& config = *data->Config;
    closeTime = CLOSE_DELAY;
    rebornTime = static_cast<float>(config.RebornTime());
    Game::SoundExtension::PlaySoundAt(Game::SoundId::HOLE_COMPLETE, dropPos);
    Context().User().AddExp(config.Exp());
    ThrowDrops(config.CompleteDropItem(), dropPos);
    GiveFirstDrop(dropPos);
    const PowerUp powerUp = RollPowerUp(Game::GlobalSetting::Current());
    if (powerUp.itemId != 0) {
        ShowPowerUp(powerUp, dropPos);
    }
}

void HoleScript::GiveFirstDrop(const Engine::Vector3& dropPos) {
    const Game::DRHole& config = *data->Config;
    if (config.FirstDrop().empty()) {
        return;
    }
    // Without a world save the reward could not be remembered, and would come every time.
    Game::WorldData* world = HoleWorldData(Controller());
    GameBaseController* controller = Controller();
    const int32_t uid = data->GetUid();
    if (!world || !controller || world->GetHoleFirstDropped(uid) ||
        controller->GetDrops().IsFirstDropPending(uid)) {
        return;
    }
    // The save records the reward once its last pack is credited (the controller does that).
    // What a killed run credited of it already is not thrown again.
    SetTreasureLightVisible(false);
    std::vector<DropPackage>& rest = firstDrops;
    rest.clear();
    for (const Game::ItemDrop& entry : config.FirstDrop()) {
        // What was credited of the item, less what the entries before this one of it took.
        int32_t credited = Context().User().FirstRewardCredited(world->WorldId(), uid, entry.itemId);
        for (const DropPackage& earlier : rest) {
            credited -= earlier.itemId == entry.itemId ? earlier.packageTotal - earlier.count : 0;
        }
        const int32_t left = entry.count - std::clamp(credited, 0, entry.count);
        rest.push_back(
            {.itemId = entry.itemId, .count = left, .packageTotal = entry.count, .firstDropHole = uid});
    }
    if (std::none_of(rest.begin(), rest.end(), [](const DropPackage& d) { return d.count > 0; })) {
        controller->GetDrops().RecordFirstReward(uid);
        return;
    }
    Engine::Log::Info("Hole {0} of world {1} throws its first reward", uid, world->WorldId());
    for (const DropPackage& drop : rest) {
        Throw(drop, dropPos);
    }
}

HoleScript::PowerUp HoleScript::RollPowerUp(const Game::GlobalSettingValues& setting) {
    constexpr Engine::Random::Stream LOOT = Engine::Random::Stream::Loot;
    const float g = Engine::Random::Value(LOOT) * 100.0f;
    const float s = Engine::Random::Value(LOOT) * 100.0f;
    const float b = Engine::Random::Value(LOOT) * 100.0f;
    const std::array<int, 3> weights = {g < setting.GoldShovelOdds ? 1 : 0,
                                        s < setting.SilverShovelOdds ? 1 : 0,
                                        b < setting.GoldBagOdds ? 1 : 0};
    if (weights[0] + weights[1] + weights[2] == 0) {
        return {};
    }
    const int c = Kernel::RandomUtils::WeightRandom(std::span<const int>(weights), LOOT);
    if (c < 0 || c > 2) {
        return {};
    }
    return {Game::ItemId::GOLD_SHOVEL + c, Engine::Random::Value(LOOT) * Engine::Math::TWO_PI};
}

void HoleScript::ThrowDrops(const Game::DropList& list, const Engine::Vector3& dropPos) const {
    for (const Game::ItemDrop& entry : list) {
        Throw({.itemId = entry.itemId, .count = entry.count}, dropPos);
    }
}

void HoleScript::Throw(const DropPackage& drop, const Engine::Vector3& dropPos) const {
    if (GameBaseController* controller = Controller()) {
        controller->GetDrops().DropPackageItem(dropPos, drop);
    }
}

void HoleScript::ShowPowerUp(const PowerUp& powerUp, const Engine::Vector3& dropPos) const {
    if (GameBaseController* controller = Controller()) {
        controller->GetDrops().ShowPowerUp(dropPos, powerUp.itemId, powerUp.radian);
    }
}

void HoleScript::ShowSmoke(const Engine::Vector3& at) {
    Engine::GameObject* smoke = Context().Pools().Alloc(SMOKE_POOL);
    if (!smoke) {
        return;
    }
    smoke->GetTransform()->SetPosition(at);
    smoke->GetOrAddComponent<Kernel::ScenePoolManager::DelayBackPool>()->Reset(SMOKE_TIME, SMOKE_POOL);
}

void HoleScript::UpdateLogic(float delta) {
    if (hp > 0) {
        return;
    }
    rebornTime -= delta;
    if (rebornTime <= 0) {
        Reborn();
    }
    // A value above 0 marks a pending close, so the view closes once per dig-out. From 0.5 at 0.2
    // a frame, that is the third frame.
    if (closeTime > 0) {
        closeTime -= delta;
        if (closeTime <= 0) {
            CloseView();
        }
    }
}

void HoleScript::Reborn() {
    hp = FullHp();
    if (HoleViewDefinedBase* view = viewDefined.Get()) {
        view->Reborn(layoutScale);
    }
    dropItemCount.clear();
}

void HoleScript::CloseView() {
    if (HoleViewDefinedBase* view = viewDefined.Get()) {
        view->Close();
    }
}

void HoleScript::CheckTreasure() {
    if (!data->PlatformOpen || !data->Config || data->Config->FirstDrop().empty()) {
        return;
    }
    Game::WorldData* world = HoleWorldData(Controller());
    if (world && world->GetHoleFirstDropped(data->GetUid())) {
        return;
    }
    SetTreasureLightVisible(true);
}

void HoleScript::SetTreasureLightVisible(bool value) {
    Kernel::ScenePoolManager& pools = Context().Pools();
    if (value) {
        if (treasureLight || !go) {
            return;
        }
        Engine::GameObject* light = pools.Alloc(TREASURE_LIGHT_POOL);
        if (!light) {
            return;
        }
        QuarnMap* map = Context().Map;
        light->GetTransform()->SetParent(map ? map->GetHole() : nullptr, false);
        light->GetTransform()->SetPosition(go->GetTransform()->GetPosition());
        treasureLight = light;
    } else if (treasureLight) {
        pools.Dealloc(TREASURE_LIGHT_POOL, treasureLight);
        treasureLight = nullptr;
    }
}

// The light is parented to the map's node, not to the hole's object, so it has to be returned to
// its pool explicitly.
void HoleScript::Destroy() {
    SetTreasureLightVisible(false);
    MapObjectScript::Destroy();
}

} // namespace Quarn
