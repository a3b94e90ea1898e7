#include "bot/BotView.h"

#include "data/rows/DRBuild.h"
#include "data/rows/DRPlatform.h"
#include "data/user/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/GameEntry.h"
#include "framework/entity/EntityComponent.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIGroup.h"
#include "game/GameContext.h"
#include "game/buildings/BuildInteractiveScript.h"
#include "game/buildings/BuildScript.h"
#include "game/buildings/PlatformScript.h"
#include "game/buildings/SandBuildScript.h"
#include "game/buildings/TreasureScript.h"
#include "game/characters/Player.h"
#include "game/controller/GameBaseController.h"
#include "game/drops/DropItem.h"
#include "game/drops/DropMoney.h"
#include "game/holes/HoleScript.h"
#include "map/records/BuildData.h"
#include "map/records/HoleData.h"
#include "map/records/PlatformData.h"
#include "map/records/TreasureData.h"

#include <cmath>

namespace Game::Bot {

namespace {

void ReadUser(BotView& view, const UserData& user) {
    view.gold = user.Gold.Value();
    view.sand = user.Sand.Value();
    view.level = user.Level.Value();
    view.exp = user.Exp.Value();
    view.world = user.World.Value();
    view.upgradesBought = 0;
    for (const auto& [type, level] : user.UpgradeLevel.Entries()) {
        view.upgradesBought += level;
    }
}

void ReadPlayer(BotView& view, const Quarn::GameBaseController& controller) {
    const Quarn::Player* player = controller.GetPlayer();
    if (!player || !player->CacheTransform()) {
        // Without a player there is nothing to steer, so this overrides a started controller.
        // Position and reach keep their last values.
        view.running = false;
        return;
    }
    const Engine::Transform* t = player->CacheTransform();
    view.playerPos = t->GetPosition();
    view.playerForward = t->GetForward();
    view.digging = player->IsDigging;
    // The player holds squared distances; the root turns 6.25 into a reach of 2.5. The clamp keeps
    // a negative value from becoming NaN, which would fail every later comparison.
    view.digReach = std::sqrt(std::max(0.0f, player->DigDistanceSqr));
    view.pickupReach = std::sqrt(std::max(0.0f, player->SuckDistanceSqr));
}

void ReadHoles(BotView& view, const Quarn::GameBaseController& controller) {
    view.holes.clear();
    for (const auto& script : controller.GetHoleScripts()) {
        const Engine::GameObject* go = script->GetGameObject();
        BotView::Hole hole;
        // The position comes from the hole's data rather than its object, so a hole is listed even
        // when its object is missing or inactive; it is then marked as not diggable.
        hole.pos = script->Data()->pos;
        hole.diggable = go && go->IsActiveInHierarchy() && script->Available();
        hole.glowing = script->HasTreasureLight();
        view.holes.push_back(hole);
    }
}

void ReadPlatforms(BotView& view, const Quarn::GameBaseController& controller) {
    view.platformsOpen = 0;
    view.platformsTotal = 0;
    for (const auto& script : controller.GetPlatformScripts()) {
        const Quarn::PlatformData* d = script->Data();
        // Counted before any filter, because WorldComplete compares the open count with this
        // total, and platforms that can't be bought yet must hold it back.
        ++view.platformsTotal;
        if (d->Open) {
            ++view.platformsOpen;
            continue;
        }
        // The price comes from the config row, so a platform without one can't become an offer.
        if (!d->OpenAble || !d->Config) {
            continue;
        }
        BotView::Offer offer;
        offer.standPos = d->Pos;
        offer.priceItem = d->Config->ItemID();
        offer.price = d->Config->ItemCount();
        offer.paid = d->Cost;
        offer.index = d->Index;
        view.offers.push_back(offer);
    }
}

// A finished building the digger uses by walking into its zone.
void ReadZone(BotView& view, const Quarn::BuildScript& script) {
    // Buildings without an action zone are left out here, though ReadBuildings has already counted
    // them as open.
    const auto* interactive = dynamic_cast<const Quarn::BuildInteractiveScript*>(&script);
    if (!interactive || !interactive->GetActionZone()) {
        return;
    }
    BotView::Zone zone;
    zone.pos = interactive->GetActionZonePos();
    zone.type = static_cast<int32_t>(script.GetData()->ScriptableBuild.Type);
    zone.index = script.GetData()->Index;
    // Other zones keep the default of -1, which tells "holds no sand" apart from a store that is
    // empty at 0.
    if (const auto* sand = dynamic_cast<const Quarn::SandBuildScript*>(&script)) {
        // What its label shows: whole sand over the capacity.
        zone.sand = static_cast<int32_t>(std::floor(sand->GetSandValue()));
        zone.capacity = sand->GetSandMaxValue();
    }
    view.zones.push_back(zone);
}

void ReadBuildings(BotView& view, const Quarn::GameBaseController& controller) {
    view.buildingsOpen = 0;
    view.buildingsTotal = 0;
    for (const auto& script : controller.GetBuildScripts()) {
        const Quarn::BuildData* d = script->GetData();
        ++view.buildingsTotal;
        if (d->Open) {
            ++view.buildingsOpen;
            ReadZone(view, *script);
            continue;
        }
        // An unfinished building is on offer only once its platform is open. The check for an
        // empty base also guards the front() call below, which is undefined on an empty list.
        if (!d->PlatformOpen || !d->Config || d->ScriptableBuild.Base.empty()) {
            continue;
        }
        // The price label stands over the foundation; its middle is where the bot heads.
        const auto& base = d->ScriptableBuild.Base.front();
        BotView::Offer offer;
        offer.standPos = (base.Min + base.Max) * 0.5f;
        offer.priceItem = d->Config->ItemID();
        offer.price = d->Config->ItemCount();
        offer.paid = d->Cost;
        offer.building = true;
        offer.type = static_cast<int32_t>(d->ScriptableBuild.Type);
        // Reaching the unlock level is enough: with an unlock level of 4, level 3 is locked and
        // level 4 is not. Locked buildings stay in the list, so callers must test the flag before
        // heading there.
        offer.locked = view.level < d->Config->UnlockLevel();
        offer.index = d->Index;
        view.offers.push_back(offer);
    }
}

void ReadChests(BotView& view, const Quarn::GameBaseController& controller) {
    view.chests.clear();
    for (const auto& script : controller.GetTreasureScripts()) {
        const Quarn::TreasureData* d = script->Data();
        BotView::Chest chest;
        chest.pos = d->Pos;
        chest.uid = d->GetUid();
        chest.shown = d->PlatformOpen && !d->Rewarded;
        view.chests.push_back(chest);
    }
}

void ReadDrops(BotView& view) {
    view.drops.clear();
    if (!Framework::GameEntry::Entity) {
        return;
    }
    for (Framework::Entity* entity : Framework::GameEntry::Entity->GetAllEntities()) {
        Framework::EntityLogic* logic = entity->GetLogic();
        BotView::Drop drop;
        // Only these two kinds of entity are drops; the rest are skipped. The flying flag is read
        // for money alone and stays false for items.
        if (const auto* money = dynamic_cast<const Quarn::DropMoney*>(logic)) {
            drop.pos = money->GetTransform()->GetPosition();
            drop.itemId = money->GetDropData().ItemId;
            drop.onGround = money->IsOnGround();
            drop.flying = money->IsSuck();
        } else if (const auto* item = dynamic_cast<const Quarn::DropItem*>(logic)) {
            drop.pos = item->GetTransform()->GetPosition();
            drop.itemId = item->GetDropData().ItemId;
            drop.onGround = item->IsOnGround();
        } else {
            continue;
        }
        view.drops.push_back(drop);
    }
}

void ReadForms(BotView& view) {
    view.forms.clear();
    if (!Framework::GameEntry::UI) {
        return;
    }
    for (const Framework::UIGroup* group : Framework::GameEntry::UI->GetAllUIGroups()) {
        for (const Framework::UIForm* form : group->GetAllUIForms()) {
            view.forms.push_back(form->GetUIFormAssetName());
        }
    }
}

} // namespace

void BotView::Read(const Quarn::GameContext& game) {
    running = false;
    offers.clear();
    zones.clear();
    ReadUser(*this, game.User());
    ReadForms(*this);
    if (!game.Controller) {
        return;
    }
    const Quarn::GameBaseController& controller = *game.Controller;
    running = controller.IsStarted();
    ReadPlayer(*this, controller);
    workers = static_cast<int32_t>(controller.GetAi().size());
    ReadHoles(*this, controller);
    ReadPlatforms(*this, controller);
    ReadBuildings(*this, controller);
    ReadChests(*this, controller);
    ReadDrops(*this);
}

void BotView::ReadQuick(const Quarn::GameContext& game) {
    ReadUser(*this, game.User());
    if (!game.Controller) {
        running = false;
        return;
    }
    const Quarn::GameBaseController& controller = *game.Controller;
    running = controller.IsStarted();
    ReadPlayer(*this, controller);
}

bool BotView::HasForm(const std::string& assetNamePart) const {
    for (const std::string& form : forms) {
        // Matches any part of the asset name, case included, so a short part may match several
        // forms.
        if (form.find(assetNamePart) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace Game::Bot
