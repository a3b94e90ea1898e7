#include "game/controller/WorldBuilder.h"

#include "data/rows/DRBuild.h"
#include "data/rows/DRHole.h"
#include "data/rows/DRPlatform.h"
#include "data/rows/DRWorld.h"
#include "data/tables/DataTableComponentExtension.h"
#include "data/user/WorldData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/GameEntry.h"
#include "game/buildings/BoatScript.h"
#include "game/buildings/BuildScript.h"
#include "game/buildings/BuildViewDefined.h"
#include "game/buildings/DecorationScript.h"
#include "game/buildings/PlatformScript.h"
#include "game/buildings/TreasureScript.h"
#include "game/controller/GameBaseController.h"
#include "game/holes/HoleScript.h"
#include "kernel/pool/ScenePoolManager.h"
#include "map/MapData.h"
#include "map/layout/ScriptableWorld.h"
#include "map/records/DecorationData.h"
#include "map/records/TreasureData.h"
#include "map/render/MapUtils.h"
#include "map/render/QuarnMap.h"

#include <fmt/format.h>

namespace Quarn {

namespace {

constexpr const char* TREASURE_POOL = "Treasure_box";

Engine::GameObject* AllocFromPool(Kernel::ScenePoolManager& pools, const std::string& name,
                                  Engine::Transform* parent) {
    Engine::GameObject* obj = pools.Alloc(name);
    if (!obj) {
        throw WorldBuildError(fmt::format("no scene pool '{0}' to build the world from", name));
    }
    obj->GetTransform()->SetParent(parent, false);
    return obj;
}

template <class T> const T* Row(const Framework::DataTableComponent* tables, int id) {
    if (!tables) {
        throw WorldBuildError("the data tables are not loaded");
    }
    return Game::DataTableComponentExtension::GetItem<T>(*tables, id);
}

} // namespace

WorldBuilder::WorldBuilder(GameBaseController& game) : game(game) {}

WorldBuilder::~WorldBuilder() = default;

const Game::DRWorld& WorldBuilder::WorldRow(int32_t id) const {
    const Game::DRWorld* row = Row<Game::DRWorld>(game.GetDataTables(), id);
    if (!row) {
        throw WorldBuildError(fmt::format("world {0} has no row in the world table", id));
    }
    return *row;
}

void WorldBuilder::Build(const ScriptableWorld& layout, MapData& map, const Game::WorldData& save) {
    CheckLayout(layout);
    map.Clear();
    map.BoundMin = layout.BoundMin;
    map.BoundMax = layout.BoundMax;
    map.BuildAStar();
    BuildPlatforms(layout, map, save);
    BuildBuilds(layout, map, save);
    BuildHoles(layout, map);
    BuildDecorations(layout, map);
    BuildTreasures(layout, map, save);
}

void WorldBuilder::DestroyScripts() {
    for (auto& s : platformScripts) {
        s->Destroy();
    }
    for (auto& s : holeScripts) {
        s->Destroy();
    }
    for (auto& s : buildScripts) {
        s->Destroy();
    }
    for (auto& s : decorationScripts) {
        s->Destroy();
    }
    for (auto& s : treasureScripts) {
        s->Destroy();
    }
}

void WorldBuilder::Clear() {
    platformScripts.clear();
    holeScripts.clear();
    buildScripts.clear();
    decorationScripts.clear();
    treasureScripts.clear();
    exitBoat = nullptr;
    enterBoat = nullptr;
}

// A layout the world can't be played in stops the build: with no ground, inverted bounds or
// two platforms on one point nothing can be bought.
void WorldBuilder::CheckLayout(const ScriptableWorld& layout) {
    if (layout.Platforms.empty()) {
        throw WorldBuildError("the layout has no platforms");
    }
    if (!(layout.BoundMin.x <= layout.BoundMax.x && layout.BoundMin.z <= layout.BoundMax.z)) {
        throw WorldBuildError(
            fmt::format("the layout's BoundMin ({0}, {1}) is not below its BoundMax ({2}, {3})",
                        layout.BoundMin.x, layout.BoundMin.z, layout.BoundMax.x, layout.BoundMax.z));
    }
}

void WorldBuilder::BuildPlatforms(const ScriptableWorld& layout, MapData& map, const Game::WorldData& save) {
    for (const ScriptablePlatform& record : layout.Platforms) {
        MapUtils::FloorData floor = MapUtils::GetPlatform(record.RoadType);
        const Game::DRPlatform* row = Row<Game::DRPlatform>(game.GetDataTables(), record.ConfigId);
        if (!row) {
            throw WorldBuildError(fmt::format("platform row {0} is missing", record.ConfigId));
        }
        auto data = std::make_shared<PlatformData>(
            record, Engine::Vector3(0.0f, static_cast<float>(floor.RotateY), 0.0f),
            Engine::Vector3(static_cast<float>(floor.ScaleX), 1.0f, 1.0f), row);
        if (const auto* saved = save.GetPlatformData(data->Index)) {
            data->Cost = saved->Cost;
        }
        if (!map.AddPlatform(data)) {
            throw WorldBuildError(fmt::format("two platforms have the index {0}", data->Index));
        }
        auto script = std::make_unique<PlatformScript>();
        script->SetContext(&game.Context());
        script->SetData(data, floor);
        platformScripts.push_back(std::move(script));
    }
}

void WorldBuilder::BuildBuilds(const ScriptableWorld& layout, MapData& map, const Game::WorldData& save) {
    QuarnMap* holder = game.Context().Map;
    for (const ScriptableBuild& record : layout.Builds) {
        const Game::DRBuild* row = Row<Game::DRBuild>(game.GetDataTables(), record.ConfigId);
        if (!row) {
            throw WorldBuildError(fmt::format("build row {0} is missing", record.ConfigId));
        }
        Engine::GameObject* obj =
            AllocFromPool(game.Context().Pools(), record.Template, holder ? holder->GetBuild() : nullptr);
        obj->SetActive(true);
        Engine::Transform* t = obj->GetTransform();
        t->SetPosition(record.Pos);
        t->SetLocalScale(record.Scale);
        t->SetEulerAngles({0.0f, record.RotationY, 0.0f});
        auto data = std::make_shared<BuildData>(record, obj->GetComponent<BuildViewDefined>(), row);
        map.AddBuild(data);
        if (const auto* saved = save.GetBuildData(data->Index)) {
            data->Cost = saved->Cost;
        }
        std::unique_ptr<BuildScript> script = GameBaseController::CreateBuildScript(record.Type);
        script->SetContext(&game.Context());
        script->SetData(data, obj);
        script->PoolName = record.Template;
        if (auto* boat = dynamic_cast<BoatScript*>(script.get())) {
            (boat->IsExit ? exitBoat : enterBoat) = boat;
        }
        buildScripts.push_back(std::move(script));
    }
}

void WorldBuilder::BuildHoles(const ScriptableWorld& layout, MapData& map) {
    QuarnMap* holder = game.Context().Map;
    for (const ScriptableHole& record : layout.Holes) {
        const Game::DRHole* row = Row<Game::DRHole>(game.GetDataTables(), record.ConfigId);
        if (!row) {
            throw WorldBuildError(fmt::format("hole row {0} is missing", record.ConfigId));
        }
        Engine::GameObject* obj =
            AllocFromPool(game.Context().Pools(), row->Res(), holder ? holder->GetHole() : nullptr);
        auto data = std::make_shared<HoleData>(record, row);
        map.AddHole(data);
        auto script = std::make_unique<HoleScript>();
        script->SetContext(&game.Context());
        obj->GetTransform()->SetPosition(record.Pos);
        obj->GetTransform()->SetLocalScale(record.Scale);
        script->SetData(data, obj);
        script->PoolName = row->Res();
        holeScripts.push_back(std::move(script));
    }
}

void WorldBuilder::BuildDecorations(const ScriptableWorld& layout, MapData& map) {
    QuarnMap* holder = game.Context().Map;
    for (const ScriptableDecoration& record : layout.Decorations) {
        Engine::GameObject* obj = AllocFromPool(game.Context().Pools(), record.Template,
                                                holder ? holder->GetDecoration() : nullptr);
        auto data = std::make_shared<DecorationData>(record);
        map.AddCollision(data);
        obj->GetTransform()->SetPosition(record.Pos);
        obj->GetTransform()->SetLocalScale(record.Scale);
        auto script = std::make_unique<DecorationScript>();
        script->SetContext(&game.Context());
        script->SetData(data, obj);
        decorationScripts.push_back(std::move(script));
    }
}

void WorldBuilder::BuildTreasures(const ScriptableWorld& layout, MapData& map, const Game::WorldData& save) {
    QuarnMap* holder = game.Context().Map;
    for (const ScriptableTreasure& record : layout.Treasures) {
        Engine::GameObject* obj =
            AllocFromPool(game.Context().Pools(), TREASURE_POOL, holder ? holder->GetDecoration() : nullptr);
        auto data = std::make_shared<TreasureData>(record);
        obj->GetTransform()->SetPosition(data->Pos);
        data->Rewarded = save.GetTreasureOpened(data->GetUid());
        map.AddCollision(data);
        auto script = std::make_unique<TreasureScript>();
        script->SetContext(&game.Context());
        script->SetData(data, obj);
        treasureScripts.push_back(std::move(script));
    }
}

void WorldBuilder::InitScripts(MapData& map) {
    for (auto& s : platformScripts) {
        s->OnInit();
        if (s->Data()->Open) {
            map.AddOpenPlatform(s->SharedData());
        }
    }
    map.OnReadComplete();
    map.ComputeOpenAble();
    for (auto& s : buildScripts) {
        s->OnInit();
    }
    for (auto& s : holeScripts) {
        s->OnInit();
    }
    for (auto& s : decorationScripts) {
        s->OnInit();
    }
    for (auto& s : treasureScripts) {
        s->OnInit();
    }
}

} // namespace Quarn
