#include "app/StateDump.h"

#include "app/DumpJson.h"
#include "app/StateDumpTravel.h"
#include "data/rows/DRBuild.h"
#include "data/rows/DRHole.h"
#include "data/rows/DRPlatform.h"
#include "data/user/UserData.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/entity/EntityComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/sound/SoundComponent.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIGroup.h"
#include "game/QuarnContext.h"
#include "game/UIFormId.h"
#include "game/buildings/BuildInteractiveScript.h"
#include "game/buildings/BuildScript.h"
#include "game/buildings/DecorationScript.h"
#include "game/buildings/EdgeHeldLabel.h"
#include "game/buildings/PlatformScript.h"
#include "game/buildings/SandAutoGeneratorScript.h"
#include "game/buildings/SandBuildScript.h"
#include "game/buildings/StorageScript.h"
#include "game/buildings/TradeBuildScript.h"
#include "game/buildings/TreasureScript.h"
#include "game/characters/Ai.h"
#include "game/characters/Player.h"
#include "game/controller/GameBaseController.h"
#include "game/drops/DropItem.h"
#include "game/drops/DropMoney.h"
#include "game/holes/HoleScript.h"
#include "map/records/BuildData.h"
#include "map/records/DecorationData.h"
#include "map/records/HoleData.h"
#include "map/records/PlatformData.h"
#include "map/records/TreasureData.h"
#include "ui/BootErrorScreen.h"
#include "ui/Loading.h"
#include "ui/SaveFailureNotice.h"
#include "ui/UIExtension.h"
#include "ui/UIStartForm.h"

#include <fstream>

namespace Game {

namespace {

using DumpJson::Json;
using DumpJson::TextOf;
using DumpJson::Vec;

// The names are looked up by the enum's numeric value, so their order has to follow
// QuarnGameStatus; a status inserted in the enum but not here would shift the label of each one
// after it.
const char* StatusName(Quarn::QuarnGameStatus status) {
    static constexpr const char* NAMES[] = {"NONE",
                                            "LOADING",
                                            "READY",
                                            "START",
                                            "BOAT",
                                            "BOAT_RUN",
                                            "FOCUS_TO_BUILD",
                                            "FOCUS_TO_BUILD_COMPLETE",
                                            "FOCUS_TO_PLAYER",
                                            "FOCUS_TO_POINT",
                                            "WIN",
                                            "FAIL"};
    // Converting to an unsigned type lets one comparison cover both ends, as a negative value
    // would wrap to a huge index. With 12 names, 11 gives "FAIL" and 12 gives "UNKNOWN".
    const auto i = static_cast<size_t>(status);
    return i < std::size(NAMES) ? NAMES[i] : "UNKNOWN";
}

Json CollectPlayer(const Quarn::Player* player) {
    // JSON null, the same value CollectWorld puts in beforehand, so readers have a single "no
    // player" case to handle.
    if (!player) {
        return nullptr;
    }
    const Engine::Transform* t = player->CacheTransform();
    return Json{{"pos", Vec(t->GetPosition())}, {"forward", Vec(t->GetForward())},
                {"isMove", player->IsMove()},   {"isDigging", player->IsDigging},
                {"atk", player->Atk},           {"suckDistanceSqr", player->SuckDistanceSqr}};
}

// Where a world label is on screen: held away from its place, its place in view, its arrow.
Json LabelPlace(const Quarn::EdgeHeldLabel* label) {
    if (!label) {
        return nullptr;
    }
    const Engine::EdgeHold& hold = label->GetHold();
    const Engine::GameObject* arrow = label->Arrow.Get();
    return Json{{"viewport", {hold.held.x, hold.held.y}},
                {"held", label->IsHeld()},
                {"inside", hold.inside},
                {"arrow", {hold.way.x, hold.way.y}},
                {"arrowShown", arrow && arrow->IsActiveInHierarchy()}};
}

Json CollectPlatforms(const Quarn::GameBaseController& controller) {
    Json out = Json::array();
    for (const auto& script : controller.GetPlatformScripts()) {
        const Quarn::PlatformData* d = script->Data();
        Json p{{"index", d->Index}, {"open", d->Open}, {"openAble", d->OpenAble}, {"cost", d->Cost}};
        if (d->Config) {
            p["priceItem"] = d->Config->ItemID();
            p["price"] = d->Config->ItemCount();
        }
        p["label"] = script->GetCostItem() != nullptr;
        p["ghost"] = script->IsGhostShown();
        const Engine::GameObject* label = script->GetCostItem();
        p["labelPlace"] = LabelPlace(label ? label->GetComponent<Quarn::EdgeHeldLabel>() : nullptr);
        out.push_back(std::move(p));
    }
    return out;
}

Json CollectHoles(const Quarn::GameBaseController& controller) {
    Json out = Json::array();
    for (const auto& script : controller.GetHoleScripts()) {
        const Quarn::HoleData* d = script->Data();
        // The object may be null; "active" is then false, just as for an object that exists but is
        // not active in the hierarchy.
        const Engine::GameObject* go = script->GetGameObject();
        // Unlike the platform prices, configId is written even without a config row, with 0
        // standing for "no row".
        out.push_back(Json{{"configId", d->Config ? d->Config->Id() : 0},
                           {"pos", Vec(d->pos)},
                           {"hp", script->hp},
                           {"active", go && go->IsActiveInHierarchy()}});
    }
    return out;
}

// What a finished trade post, storage or generator holds and runs at.
void AddEconomy(const Quarn::BuildScript& script, Json& b) {
    if (const auto* sand = dynamic_cast<const Quarn::SandBuildScript*>(&script)) {
        b["sand"] = sand->GetSandValue();
        b["capacity"] = sand->GetSandMaxValue();
    }
    if (const auto* storage = dynamic_cast<const Quarn::StorageScript*>(&script)) {
        b["npcCount"] = storage->GetNpcCount();
    }
    if (const auto* generator = dynamic_cast<const Quarn::SandAutoGeneratorScript*>(&script)) {
        b["addSpeed"] = generator->GetAddSpeed();
    }
    if (const auto* trade = dynamic_cast<const Quarn::TradeBuildScript*>(&script)) {
        b["exchangeSpeed"] = trade->GetExchangeSpeed();
        b["tradeValue"] = Json::array({trade->GetTradeSandValue(), trade->GetTradeGoldValue()});
        b["coins"] = {{"thrown", trade->GetCoins().Thrown()}, {"inFlight", trade->GetCoins().InFlight()}};
    }
    if (const auto* interactive = dynamic_cast<const Quarn::BuildInteractiveScript*>(&script)) {
        b["zone"] = Vec(interactive->GetActionZonePos());
        b["playerInZone"] = interactive->IsPlayerInActionZone();
        b["zoneLit"] = interactive->IsZoneLit();
    }
}

// Every worker, in creation order, with the index of its storage's record.
Json CollectWorkers(const Quarn::GameBaseController& controller) {
    // Indexed by the numeric value of the worker's state, so the order must follow that enum, as
    // with the names in StatusName.
    static constexpr const char* STATES[] = {"SEARCH", "RETURN_HOME", "AT_HOME"};
    Json out = Json::array();
    for (const Quarn::BaseCharacter* character : controller.GetAi()) {
        // The controller's list holds base characters; those that are not Ai are skipped, so
        // positions in the output need not match positions in that list.
        const auto* worker = dynamic_cast<const Quarn::Ai*>(character);
        if (!worker) {
            continue;
        }
        const auto state = static_cast<size_t>(worker->GetState());
        // "storage" is the data index of the worker's storage, the link to that building's "index"
        // among the builds; -1 marks a worker without one.
        out.push_back(Json{{"state", state < std::size(STATES) ? STATES[state] : "UNKNOWN"},
                           {"pos", Vec(worker->CacheTransform()->GetPosition())},
                           {"sandCount", worker->GetSandCount()},
                           {"FullSandCount", worker->FullSandCount},
                           {"storage", worker->StorageScript ? worker->StorageScript->GetDataIndex() : -1},
                           {"isDigging", worker->IsDigging},
                           {"moveSpeed", worker->GetMoveSpeed()},
                           {"atk", worker->Atk}});
    }
    return out;
}

Json CollectBuilds(const Quarn::GameBaseController& controller) {
    Json out = Json::array();
    for (const auto& script : controller.GetBuildScripts()) {
        const Quarn::BuildData* d = script->GetData();
        Json b{{"index", d->Index},
               {"type", static_cast<int>(d->ScriptableBuild.Type)},
               {"open", d->Open},
               {"cost", d->Cost}};
        if (d->Config) {
            b["priceItem"] = d->Config->ItemID();
            b["price"] = d->Config->ItemCount();
        }
        AddEconomy(*script, b);
        b["unlockLevel"] = script->GetUnlockLevel();
        b["locked"] = script->IsLevelLocked();
        b["platformOpen"] = d->PlatformOpen;
        b["buildPercent"] = script->GetShaderPercent();
        b["labelPlace"] = LabelPlace(script->GetShownLabel());
        out.push_back(std::move(b));
    }
    return out;
}

// Decorations and chests with whether they stand in the world now.
template <class List> Json CollectActive(const List& scripts) {
    // Works for any list whose elements offer GetGameObject() and Data()->Index. CollectWorld uses
    // it for decorations; the "treasures" member comes from StateDumpTravel, which reports more
    // about each chest.
    Json out = Json::array();
    for (const auto& script : scripts) {
        const Engine::GameObject* go = script->GetGameObject();
        out.push_back(Json{{"index", script->Data()->Index}, {"active", go && go->IsActiveInHierarchy()}});
    }
    return out;
}

// Every shown drop: money drops and power-ups, in show order.
Json CollectDrops() {
    Json out = Json::array();
    // No entity component gives an empty array, not null, so readers can loop over "drops" without
    // a check.
    if (!Framework::GameEntry::Entity) {
        return out;
    }
    for (Framework::Entity* entity : Framework::GameEntry::Entity->GetAllEntities()) {
        // The class of the logic tells drops from other entities. A null logic fails both casts,
        // so such an entity is skipped too.
        Framework::EntityLogic* logic = entity->GetLogic();
        if (const auto* money = dynamic_cast<const Quarn::DropMoney*>(logic)) {
            const Quarn::DropData& d = money->GetDropData();
            out.push_back(Json{{"itemId", d.ItemId},
                               {"count", d.ItemCount},
                               {"pos", Vec(money->GetTransform()->GetPosition())},
                               {"isSuck", money->IsSuck()},
                               {"onGround", money->IsOnGround()}});
        } else if (const auto* item = dynamic_cast<const Quarn::DropItem*>(logic)) {
            // "isSuck" is written as a constant false for this kind, so both kinds of drop carry
            // the same keys.
            const Quarn::DropData& d = item->GetDropData();
            out.push_back(Json{{"itemId", d.ItemId},
                               {"count", d.ItemCount},
                               {"pos", Vec(item->GetTransform()->GetPosition())},
                               {"isSuck", false},
                               {"onGround", item->IsOnGround()}});
        }
    }
    return out;
}

// What the top bar of the start form shows, as the player reads it.
Json CollectTopBar() {
    if (!Framework::GameEntry::UI) {
        return nullptr;
    }
    // The cast gives null both when no such form is found and when it is of another class; either
    // way the whole top bar is reported as null.
    const auto* form = dynamic_cast<const UIStartForm*>(
        UIExtension::GetUIForm(*Framework::GameEntry::UI, UIFormId::StartForm));
    if (!form) {
        return nullptr;
    }
    // These are the strings on the labels, not numbers; the stored values are in the "user"
    // member, so a test can compare the two. A missing progress image counts as a fill of 0.
    return Json{{"gold", TextOf(form->GoldLabel)},
                {"sand", TextOf(form->SandLabel)},
                {"level", TextOf(form->LevelLabel)},
                {"exp", TextOf(form->ExpLabel)},
                {"world", TextOf(form->WorldLabel)},
                {"expFill", form->ImgExpProgressBar ? form->ImgExpProgressBar->GetFillAmount() : 0.0f}};
}

// The loading mask: shown or not, and how opaque.
Json CollectLoading() {
    const Engine::GameObject* mask = Loading::GetMask();
    const Engine::Image* image = Loading::GetImage();
    // This looks at the mask's own active flag, not the hierarchy as the world objects do. Alpha
    // is 0 both for a fully clear image and for no image, so read it together with "active".
    return Json{{"active", mask && mask->IsActiveSelf()}, {"alpha", image ? image->GetColor().a : 0.0f}};
}

// The sounds asked to play (row id, clip and group, oldest first) and the music looping now.
Json CollectAudio() {
    Json played = Json::array();
    const Framework::SoundComponent* sound = Framework::GameEntry::Sound;
    // Without a sound component the "groups" key is absent altogether, while "played" and "music"
    // are still there.
    if (!sound) {
        return Json{{"played", played}, {"music", nullptr}};
    }
    for (const Framework::PlayedSound& p : sound->GetPlayedSounds()) {
        // The clip and group names are held by pointer and either may be null, which is written as
        // an empty string.
        played.push_back(Json{{"id", p.tag},
                              {"clip", p.assetName ? *p.assetName : std::string()},
                              {"group", p.group ? *p.group : std::string()},
                              {"t", p.time}});
    }
    const std::string& music = sound->GetMusicAssetName();
    Json groups = Json::object();
    for (const char* name : {"Music", "Sound", "UISound"}) {
        // A group that the sound component doesn't have is left out of the object instead of
        // getting made-up defaults.
        if (const Framework::SoundGroup* group = sound->GetSoundGroup(name)) {
            groups[name] = Json{{"volume", group->GetVolume()}, {"muted", group->IsMute()}};
        }
    }
    // An empty music name becomes null. Both arms are wrapped in Json because the conditional
    // needs a common type.
    return Json{
        {"played", played}, {"music", music.empty() ? Json(nullptr) : Json(music)}, {"groups", groups}};
}

} // namespace

void StateDump::CollectWorld(Json& out, const QuarnContext& game) {
    out["player"] = nullptr;
    out["platforms"] = Json::array();
    out["holes"] = Json::array();
    out["builds"] = Json::array();
    out["drops"] = Json::array();
    out["workers"] = Json::array();
    if (!game.GameController()) {
        return;
    }
    const Quarn::GameBaseController& controller = *game.GameController();
    out["status"] = StatusName(controller.GetGameStatus());
    out["paused"] = controller.IsPaused();
    out["player"] = CollectPlayer(controller.GetPlayer());
    out["platforms"] = CollectPlatforms(controller);
    out["holes"] = CollectHoles(controller);
    out["builds"] = CollectBuilds(controller);
    out["decorations"] = CollectActive(controller.GetDecorationScripts());
    out["drops"] = CollectDrops();
    out["workers"] = CollectWorkers(controller);
    out["treasures"] = StateDumpTravel::CollectTreasures(controller);
    out["boat"] = StateDumpTravel::CollectBoatRide(controller);
}

Json StateDump::CollectUser(const UserData& user) {
    Json upgrades = Json::object();
    for (const auto& [type, level] : user.UpgradeLevel.Entries()) {
        upgrades[std::to_string(type)] = level;
    }
    return Json{{"Level", user.Level.Value()},        {"Exp", user.Exp.Value()},
                {"Gold", user.Gold.Value()},          {"Sand", user.Sand.Value()},
                {"World", user.World.Value()},        {"UpgradeLevel", upgrades},
                {"Treasures", user.Treasures.Items()}};
}

Json StateDump::Collect(const QuarnContext& game, const std::string& bootError) {
    Json out;
    Framework::ProcedureComponent* procedures = Framework::GameEntry::Procedure;
    out["procedure"] = procedures ? procedures->GetCurrentProcedureName() : std::string();
    out["status"] = "NONE";
    out["frame"] = Json{{"count", Engine::Time::GetFrameCount()},
                        {"allocations", Engine::AllocationCounter::GetLastFrame()}};
    if (const Engine::Renderer* renderer = Engine::Renderer::GetActive()) {
        const Engine::RenderStats& stats = renderer->GetStats();
        out["render"] = Json{{"drawCalls", stats.drawCalls},
                             {"instances", stats.instances},
                             {"glCalls", stats.glCalls},
                             {"triangles", stats.triangles}};
    }
    out["time"] = Engine::Time::GetTimeAsDouble();
    if (!bootError.empty()) {
        out["error"] = bootError;
    }
    if (const std::string screen = BootErrorScreen::GetMessage(); !screen.empty()) {
        out["bootScreen"] = screen;
    }
    out["saveNotice"] = SaveFailureNotice::IsShown();
    out["saveKeptAsideNotice"] = SaveFailureNotice::WasKeptAsideTold();
    out["user"] = CollectUser(game.Services().User());
    CollectWorld(out, game);
    Json forms = Json::array();
    if (Framework::GameEntry::UI) {
        for (const Framework::UIGroup* group : Framework::GameEntry::UI->GetAllUIGroups()) {
            for (const Framework::UIForm* form : group->GetAllUIForms()) {
                forms.push_back(form->GetUIFormAssetName());
            }
        }
    }
    out["forms"] = forms;
    out["topBar"] = CollectTopBar();
    out["loading"] = CollectLoading();
    out["audio"] = CollectAudio();
    out["alert"] = StateDumpTravel::CollectAlert();
    out["treasureForm"] = StateDumpTravel::CollectTreasureForm();
    out["hint"] = StateDumpTravel::CollectHint();
    return out;
}

bool StateDump::Write(const std::string& path, const QuarnContext& game, const std::string& bootError,
                      const Json& extra) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    Json out = Collect(game, bootError);
    for (const auto& item : extra.items()) {
        Json& into = out[item.key()];
        if (into.is_object() && item.value().is_object()) {
            into.update(item.value());
        } else {
            into = item.value();
        }
    }
    file << out.dump(2) << "\n";
    return static_cast<bool>(file);
}

} // namespace Game
