#include "game/controller/DropRouter.h"

#include "data/lookups/ItemId.h"
#include "data/lookups/SoundId.h"
#include "data/settings/GlobalSetting.h"
#include "data/user/UserData.h"
#include "data/user/WorldData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/GameEntry.h"
#include "framework/entity/EntityComponent.h"
#include "game/AssetUtility.h"
#include "game/characters/Player.h"
#include "game/controller/GameBaseController.h"
#include "game/sound/SoundExtension.h"

#include "engine/core/Log.h"
#include "game/drops/DropItem.h"
#include "game/drops/DropMoney.h"
#include "game/drops/EntityExtension.h"
#include "game/drops/FollowItem.h"
#include "kernel/utils/UID.h"

#include <algorithm>
#include <cmath>

namespace Quarn {

namespace {

// A pack holds a tenth of the hole's whole drop.
constexpr float PACK_SHARE = 0.1f;
// At most this many packs per throw.
constexpr int MAX_PACKS = 10;
// How far a pack strays from its sector, in sectors.
constexpr float PACK_SPREAD = 0.4f;
// Drops start this far above the point they are thrown from.
constexpr float DROP_RAISE = 0.3f;
// Gold in a coin bag per point of the player's dig power.
constexpr float COIN_BAG_GOLD = 15.0f;
// Gold and sand drops kept ready beyond the most that are out at once: when every drop out
// is flying to a character, a pack is thrown anyway.
constexpr size_t SPARE_DROPS = 16;
// Sand models flying from a sand building at once, kept ready.
constexpr size_t FLYING_SAND = 24;
// Of each treasure and power-up, kept ready.
constexpr size_t RARE_DROPS = 2;

} // namespace

DropMoney* DropRouter::GetNearestDropSand(const Engine::Vector3& pos, float distanceSqr) const {
    Framework::EntityComponent* entities = Framework::GameEntry::Entity;
    if (!entities) {
        return nullptr;
    }
    DropMoney* best = nullptr;
    float bestSqr = distanceSqr;
    static const std::string SAND_ASSET = Game::AssetUtility::GetEntityAsset("DropSand");
    entities->VisitEntities(SAND_ASSET, [&](Framework::Entity& entity) {
        auto* drop = dynamic_cast<DropMoney*>(entity.GetLogic());
        if (!drop || drop->GetItemId() != Game::ItemId::SAND || !drop->CanBeSucked()) {
            return;
        }
        const float d = Engine::Math::DistanceSqr(drop->GetTransform()->GetPosition(), pos);
        if (d < bestSqr) {
            bestSqr = d;
            best = drop;
        }
    });
    return best;
}

DropMoney* DropRouter::FindDropToJoin(const Engine::Vector3& pos, int32_t itemId) const {
    Framework::EntityComponent* entities = Framework::GameEntry::Entity;
    if (!entities || (itemId != Game::ItemId::GOLD && itemId != Game::ItemId::SAND)) {
        return nullptr;
    }
    int out = 0;
    DropMoney* nearest = nullptr;
    float nearestSqr = 0;
    entities->VisitEntities(EntityExtension::AssetPath(itemId), [&](Framework::Entity& entity) {
        auto* drop = dynamic_cast<DropMoney*>(entity.GetLogic());
        if (!drop || drop->GetItemId() != itemId || drop->GetDropData().FirstDropHole != 0) {
            return;
        }
        ++out;
        if (!drop->CanBeSucked()) {
            return;
        }
        const float d = Engine::Math::DistanceSqr(drop->GetTransform()->GetPosition(), pos);
        if (!nearest || d < nearestSqr) {
            nearestSqr = d;
            nearest = drop;
        }
    });
    return out >= MAX_DROPS_OF_A_KIND ? nearest : nullptr;
}

void DropRouter::Reserve(Framework::EntityComponent& entities) {
    const char* group = EntityExtension::DROP_GROUP;
    if (!entities.HasEntityGroup(group)) {
        entities.AddEntityGroup(group);
    }
    const size_t most = MAX_DROPS_OF_A_KIND + SPARE_DROPS;
    const std::string& sand = EntityExtension::AssetPath(Game::ItemId::SAND);
    entities.Reserve<DropMoney>(EntityExtension::AssetPath(Game::ItemId::GOLD), group, most);
    entities.Reserve<DropMoney>(sand, group, most);
    entities.Reserve<FollowItem>(sand, group, FLYING_SAND);
    for (int32_t treasure : {Game::ItemId::TREASURE_CUP, Game::ItemId::TREASURE_CROWN}) {
        entities.Reserve<DropMoney>(EntityExtension::AssetPath(treasure), group, RARE_DROPS);
    }
    for (int32_t powerUp : {Game::ItemId::GOLD_SHOVEL, Game::ItemId::SILVER_SHOVEL, Game::ItemId::COIN_BAG}) {
        entities.Reserve<Quarn::DropItem>(EntityExtension::AssetPath(powerUp), group, RARE_DROPS);
    }
}

void DropRouter::DropPackageItem(const Engine::Vector3& dropPos, const DropPackage& drop) {
    int32_t count = drop.count;
    const float base = Engine::Random::Value();
    const int32_t a = static_cast<int32_t>(std::floor(static_cast<float>(drop.SizedBy()) * PACK_SHARE));
    int32_t packSize = a >= 2 ? a : 1;
    auto packsOf = [&count](int32_t size) {
        return static_cast<int32_t>(std::ceil(static_cast<float>(count) / static_cast<float>(size)));
    };
    int32_t packs = packsOf(packSize);
    if (packs > MAX_PACKS) {
        packSize = packsOf(MAX_PACKS);
        packs = MAX_PACKS;
    } else if (packs == 1 && a >= 2) {
        packSize = static_cast<int32_t>(std::floor(static_cast<float>(packSize) * 0.5f));
        packs = packsOf(packSize);
    }
    if (count <= 0 || packs <= 0) {
        return;
    }
    const float sector = Engine::Math::TWO_PI / static_cast<float>(packs);
    while (count > 0) {
        const float r = Engine::Random::Range(-PACK_SPREAD, PACK_SPREAD);
        DropItem(dropPos, drop.itemId, std::min(packSize, count),
                 base * Engine::Math::TWO_PI + sector + sector * r, drop.firstDropHole);
        count -= packSize;
    }
}

void DropRouter::DropItem(const Engine::Vector3& dropPos, int32_t itemId, int32_t count, float radian,
                          int32_t firstDropHole) {
    if (firstDropHole == 0) {
        if (DropMoney* join = FindDropToJoin(dropPos, itemId)) {
            join->Join(count);
            return;
        }
    }
    DropData& data = dropData.Next(Kernel::UID::Get(), itemId);
    data.SetContext(&game.Context());
    data.ItemId = itemId;
    data.ItemCount = count;
    data.FirstDropHole = firstDropHole;
    data.SetPosition(dropPos + Engine::Vector3(0.0f, DROP_RAISE, 0.0f));
    data.Direction = {std::cos(radian), 0.0f, std::sin(radian)};
    if (Framework::EntityComponent* entities = Framework::GameEntry::Entity) {
        EntityExtension::ShowDropMoney(*entities, dropData.Share());
        if (firstDropHole != 0) {
            auto it = std::lower_bound(pendingFirstDrops.begin(), pendingFirstDrops.end(), firstDropHole,
                                       [](const auto& e, int32_t uid) { return e.first < uid; });
            if (it == pendingFirstDrops.end() || it->first != firstDropHole) {
                it = pendingFirstDrops.insert(it, {firstDropHole, 0});
            }
            ++it->second;
        }
    }
}

DropRouter::Pending::const_iterator DropRouter::FindPending(int32_t holeUid) const {
    auto it = std::lower_bound(pendingFirstDrops.begin(), pendingFirstDrops.end(), holeUid,
                               [](const auto& e, int32_t uid) { return e.first < uid; });
    return it != pendingFirstDrops.end() && it->first == holeUid ? it : pendingFirstDrops.end();
}

void DropRouter::ShowPowerUp(const Engine::Vector3& pos, int32_t itemId, float radian) {
    Framework::EntityComponent* entities = Framework::GameEntry::Entity;
    if (!entities) {
        return;
    }
    DropData& data = powerUpData.Next(Kernel::UID::Get(), itemId);
    data.SetContext(&game.Context());
    data.ItemId = itemId;
    data.ItemCount = 1;
    data.SetPosition(pos);
    data.Direction = {std::cos(radian), 0.0f, std::sin(radian)};
    EntityExtension::ShowDropItem(*entities, powerUpData.Share());
}

void DropRouter::OnFirstDropCredited(int32_t holeUid) {
    const auto found = FindPending(holeUid);
    if (found == pendingFirstDrops.end()) {
        return;
    }
    auto it = pendingFirstDrops.begin() + (found - pendingFirstDrops.cbegin());
    if (--it->second > 0) {
        return;
    }
    pendingFirstDrops.erase(it);
    RecordFirstReward(holeUid);
}

void DropRouter::RecordFirstReward(int32_t holeUid) {
    Game::WorldData* world = game.GetCurrentWorldData();
    if (world && !world->GetHoleFirstDropped(holeUid)) {
        // The reward reaches the disk before the record of it, and the record right after: a
        // kill in between costs a second throw of what is not credited yet, never the reward.
        Game::UserData& user = game.Context().User();
        user.SaveNow();
        world->SetHoleFirstDropped(holeUid);
        user.SaveNow();
        Engine::Log::Info("Hole {0} first reward credited", holeUid);
    }
}

BaseCharacter* DropRouter::GetMoneySuckCharacter(const DropMoney* drop, int32_t itemId) const {
    if (!drop) {
        return nullptr;
    }
    const Engine::Vector3 pos = drop->GetTransform()->GetPosition();
    if (Player* p = game.GetPlayer()) {
        if (Engine::Math::DistanceSqr(p->GetTransform()->GetPosition(), pos) < p->SuckDistanceSqr) {
            return p;
        }
    }
    if (itemId != Game::ItemId::SAND) {
        return nullptr;
    }
    for (BaseCharacter* worker : game.GetAi()) {
        if (worker &&
            Engine::Math::DistanceSqr(worker->GetTransform()->GetPosition(), pos) < worker->SuckDistanceSqr) {
            return worker;
        }
    }
    return nullptr;
}

void DropRouter::GotItem(int32_t itemId) {
    const Game::GlobalSettingValues& settings = Game::GlobalSetting::Current();
    Game::SoundExtension::PlaySound(Game::SoundId::POWER_UP);
    switch (itemId) {
    case Game::ItemId::COIN_BAG:
        if (Player* p = game.GetPlayer()) {
            game.Context().User().AddItem(Game::ItemId::GOLD,
                                          Engine::Math::RoundToInt(p->Atk * COIN_BAG_GOLD));
        }
        break;
    case Game::ItemId::SILVER_SHOVEL:
        game.GetDigging().StartShovel(Game::ItemId::SILVER_SHOVEL, settings.SilverShovelDuration);
        break;
    case Game::ItemId::GOLD_SHOVEL:
        game.GetDigging().StartShovel(Game::ItemId::GOLD_SHOVEL, settings.GoldShovelDuration);
        break;
    default:
        break;
    }
}

} // namespace Quarn
