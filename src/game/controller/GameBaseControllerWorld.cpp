// The world build of the game controller: tearing down one world and building the next.
#include "data/lookups/SoundId.h"
#include "data/rows/DRBuild.h"
#include "data/rows/DRHole.h"
#include "data/rows/DRPlatform.h"
#include "data/rows/DRWorld.h"
#include "data/tables/DataTableComponentExtension.h"
#include "data/user/UserData.h"
#include "data/user/WorldData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shaders.h"
#include "framework/GameEntry.h"
#include "game/BootDefined.h"
#include "game/buildings/BoatScript.h"
#include "game/buildings/BuildScript.h"
#include "game/buildings/BuildViewDefined.h"
#include "game/buildings/DecorationScript.h"
#include "game/buildings/PlatformScript.h"
#include "game/buildings/StorageScript.h"
#include "game/buildings/TreasureScript.h"
#include "game/characters/Ai.h"
#include "game/characters/Player.h"
#include "game/controller/FirstHints.h"
#include "game/controller/GameBaseController.h"
#include "game/holes/HoleScript.h"
#include "game/sound/SoundExtension.h"
#include "kernel/events/Event.h"
#include "kernel/events/IEventDispatcher.h"
#include "kernel/pool/ScenePoolManager.h"
#include "kernel/utils/TransformExtension.h"
#include "map/layout/ScriptableWorld.h"
#include "map/layout/WorldDataManager.h"
#include "map/records/DecorationData.h"
#include "map/records/TreasureData.h"
#include "map/render/MapUtils.h"

#include <stdexcept>

namespace Quarn {

namespace {

constexpr const char* PLAYER_OBJECT = "Man";
constexpr const char* TREASURE_POOL = "Treasure_box";

// Thrown inside the build when content is missing; the build stops where it is.
struct BuildStopped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Engine::GameObject* AllocFromPool(Kernel::ScenePoolManager& pools, const std::string& name,
                                  Engine::Transform* parent) {
    Engine::GameObject* obj = pools.Alloc(name);
    if (!obj) {
        throw BuildStopped(fmt::format("no scene pool '{0}' to build the world from", name));
    }
    obj->GetTransform()->SetParent(parent, false);
    return obj;
}

template <class T> const T* Row(const Framework::DataTableComponent* tables, int id) {
    if (!tables) {
        tables = Framework::GameEntry::DataTable;
    }
    if (!tables) {
        throw BuildStopped("the data tables are not loaded");
    }
    return Game::DataTableComponentExtension::GetItem<T>(*tables, id);
}

} // namespace

const Framework::DataTableComponent* GameBaseController::GetDataTables() const {
    return dataTables ? dataTables : Framework::GameEntry::DataTable;
}

FloorAssets GameBaseController::DefaultFloorAssets() {
    FloorAssets assets;
    Engine::MeshPtr tile = Engine::Primitives::RoundedSlab({5.0f, 0.3f, 5.0f}, 0.15f);
    for (auto& mesh : assets.FloorMesh) {
        mesh = tile;
    }
    assets.FloorMaterial[0] = Engine::MakeMaterial(Engine::Shaders::LIT, {0.93f, 0.82f, 0.55f, 1.0f});
    assets.FloorMaterial[1] = Engine::MakeMaterial(Engine::Shaders::LIT, {0.62f, 0.80f, 0.42f, 1.0f});
    assets.FloorMaterial[2] = Engine::MakeMaterial(Engine::Shaders::LIT, {0.80f, 0.70f, 0.60f, 1.0f});
    return assets;
}

void GameBaseController::OnSceneLoaded(Engine::Scene* scene) {
    if (scene) {
        for (Engine::GameObject* root : scene->GetRootGameObjects()) {
            if (root->GetName() == PLAYER_OBJECT) {
                player = root->GetOrAddComponent<Player>();
                player->SetContext(&Context());
            }
        }
    }
    Player* p = player.Get();
    if (!p) {
        // Nobody to play with: the start stops with its reason instead of a black screen.
        m_BuildError = fmt::format("the game scene has no root object named '{0}'", PLAYER_OBJECT);
        Engine::Log::Error("The game scene has no root object named '{0}'", PLAYER_OBJECT);
        return;
    }
    if (Game::BootDefined* boot = Game::BootDefined::Instance()) {
        floorAssets = boot->GetFloorAssets();
    }
    FloorAssets defaults = DefaultFloorAssets();
    for (size_t k = 0; k < floorAssets.FloorMesh.size(); ++k) {
        if (!floorAssets.FloorMesh[k]) {
            floorAssets.FloorMesh[k] = defaults.FloorMesh[k];
        }
    }
    for (size_t k = 0; k < floorAssets.FloorMaterial.size(); ++k) {
        if (!floorAssets.FloorMaterial[k]) {
            floorAssets.FloorMaterial[k] = defaults.FloorMaterial[k];
        }
    }
    if (QuarnMap* map = Map()) {
        map->OnMapLoaded(floorAssets);
    }
    p->Ready();
    cameraController->Init(p->GetTransform());
    Game::UserData& user = Context().User();
    LoadWorld(user.World.Value(), user.World.Value());
    if (!levelListened) {
        user.Level.AddListener(Kernel::Event::CHANGE,
                               Kernel::EventCallback::Bind(&tour, &UnlockTour::OnLevelUp));
        levelListened = true;
    }
}

void GameBaseController::LoadWorld(int32_t /*worldId*/, int32_t from) {
    SetStatus(QuarnGameStatus::LOADING);
    Context().Raise(QuarnEvent::LOADING_SHOW);
    fromWorld = from;
    DestroyWorld();
    Context().Raise(QuarnEvent::HIDE_DROP);
    OnWorldLoaded();
}

void GameBaseController::DestroyWorld() {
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
    if (QuarnMap* map = Map()) {
        map->ClearFloor();
    }
    for (BaseCharacter* worker : ai) {
        Engine::GameObject::Destroy(worker->GetGameObject());
    }
    ai.clear();
    // Packs on the ground go with the world; their rewards stay unrecorded and come again.
    drops.ForgetFirstDrops();
    platformScripts.clear();
    holeScripts.clear();
    buildScripts.clear();
    decorationScripts.clear();
    treasureScripts.clear();
    exitBoat = nullptr;
    enterBoat = nullptr;
    boatRide.ForgetBoat();
}

void GameBaseController::OnWorldLoaded() {
    try {
        const int32_t id = Context().User().World.Value();
        WorldConfig = Row<Game::DRWorld>(dataTables, id);
        if (!WorldConfig) {
            throw BuildStopped(fmt::format("world {0} has no row in the world table", id));
        }
        if (QuarnMap* map = Map()) {
            map->SetFloorMaterialId(WorldConfig->PlatformId());
        }
        if (Game::BootDefined* boot = Game::BootDefined::Instance()) {
            boot->ShowWorldWater(id);
        }
        CurrentWorldData = &Context().User().EnterWorld(id);
        // Each visit's loot starts from the seed, the world and the visit alone: two runs of one
        // seed find the same power-ups in a world even when one dug a few more holes before.
        Engine::Random::Restart(Engine::Random::Stream::Loot,
                                (static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32) | ++worldBuilds);
        const ScriptableWorld* layout = WorldDataManager::Instance().GetWorldData(id);
        if (!layout) {
            throw BuildStopped(fmt::format("world {0} has no layout", id));
        }
        CheckLayout(*layout);
        mapData->Clear();
        mapData->BoundMin = layout->BoundMin;
        mapData->BoundMax = layout->BoundMax;
        mapData->BuildAStar();
        BuildPlatforms(*layout);
        BuildBuilds(*layout);
        BuildHoles(*layout);
        BuildDecorations(*layout);
        BuildTreasures(*layout);
        if (Player* p = player.Get()) {
            p->GetTransform()->SetPosition(layout->PlayerPos);
        }
        InitScripts();
        PlaceArrival(id, *layout);
        tour.OnWorldBuilt(Context().User().Level.Value());
    } catch (const BuildStopped& e) {
        // The world stays half built behind the loading mask; content must be fixed.
        Engine::Log::Error("World build stopped: {0}", e.what());
        m_BuildError =
            fmt::format("world {0} could not be built: {1}", Context().User().World.Value(), e.what());
        return;
    }
    m_BuildError.clear();
    SetStatus(QuarnGameStatus::START);
    Game::SoundExtension::PlayWorldMusic(Context().User().World.Value());
    Resume();
    Context().Raise(QuarnEvent::LOADING_HIDE);
    ShowJoystick();
    // A world bought out before its save knew of the finish is counted as it comes into view.
    runStory.Check(*this, Game::UserData::Instance().World.Value());
}

// A layout the world can't be played in stops the build: with no ground, inverted bounds or
// two platforms on one point nothing can be bought.
void GameBaseController::CheckLayout(const ScriptableWorld& layout) {
    if (layout.Platforms.empty()) {
        throw BuildStopped("the layout has no platforms");
    }
    if (!(layout.BoundMin.x <= layout.BoundMax.x && layout.BoundMin.z <= layout.BoundMax.z)) {
        throw BuildStopped(
            fmt::format("the layout's BoundMin ({0}, {1}) is not below its BoundMax ({2}, {3})",
                        layout.BoundMin.x, layout.BoundMin.z, layout.BoundMax.x, layout.BoundMax.z));
    }
}

void GameBaseController::BuildPlatforms(const ScriptableWorld& layout) {
    for (const ScriptablePlatform& record : layout.Platforms) {
        MapUtils::FloorData floor = MapUtils::GetPlatform(record.RoadType);
        const Game::DRPlatform* row = Row<Game::DRPlatform>(dataTables, record.ConfigId);
        if (!row) {
            throw BuildStopped(fmt::format("platform row {0} is missing", record.ConfigId));
        }
        auto data = std::make_shared<PlatformData>(
            record, Engine::Vector3(0.0f, static_cast<float>(floor.RotateY), 0.0f),
            Engine::Vector3(static_cast<float>(floor.ScaleX), 1.0f, 1.0f), row);
        if (const auto* saved = CurrentWorldData->GetPlatformData(data->Index)) {
            data->Cost = saved->Cost;
        }
        if (!mapData->AddPlatform(data)) {
            throw BuildStopped(fmt::format("two platforms have the index {0}", data->Index));
        }
        auto script = std::make_unique<PlatformScript>();
        script->SetContext(&Context());
        script->SetData(data, floor);
        platformScripts.push_back(std::move(script));
    }
}

void GameBaseController::BuildBuilds(const ScriptableWorld& layout) {
    QuarnMap* map = Map();
    for (const ScriptableBuild& record : layout.Builds) {
        const Game::DRBuild* row = Row<Game::DRBuild>(dataTables, record.ConfigId);
        if (!row) {
            throw BuildStopped(fmt::format("build row {0} is missing", record.ConfigId));
        }
        Engine::GameObject* obj =
            AllocFromPool(Context().Pools(), record.Template, map ? map->GetBuild() : nullptr);
        obj->SetActive(true);
        Engine::Transform* t = obj->GetTransform();
        t->SetPosition(record.Pos);
        t->SetLocalScale(record.Scale);
        t->SetEulerAngles({0.0f, record.RotationY, 0.0f});
        auto data = std::make_shared<BuildData>(record, obj->GetComponent<BuildViewDefined>(), row);
        mapData->AddBuild(data);
        if (const auto* saved = CurrentWorldData->GetBuildData(data->Index)) {
            data->Cost = saved->Cost;
        }
        std::unique_ptr<BuildScript> script = CreateBuildScript(record.Type);
        script->SetContext(&Context());
        script->SetData(data, obj);
        script->PoolName = record.Template;
        if (auto* boat = dynamic_cast<BoatScript*>(script.get())) {
            (boat->IsExit ? exitBoat : enterBoat) = boat;
        }
        buildScripts.push_back(std::move(script));
    }
}

void GameBaseController::BuildHoles(const ScriptableWorld& layout) {
    QuarnMap* map = Map();
    for (const ScriptableHole& record : layout.Holes) {
        const Game::DRHole* row = Row<Game::DRHole>(dataTables, record.ConfigId);
        if (!row) {
            throw BuildStopped(fmt::format("hole row {0} is missing", record.ConfigId));
        }
        Engine::GameObject* obj =
            AllocFromPool(Context().Pools(), row->Res(), map ? map->GetHole() : nullptr);
        auto data = std::make_shared<HoleData>(record, row);
        mapData->AddHole(data);
        auto script = std::make_unique<HoleScript>();
        script->SetContext(&Context());
        obj->GetTransform()->SetPosition(record.Pos);
        obj->GetTransform()->SetLocalScale(record.Scale);
        script->SetData(data, obj);
        script->PoolName = row->Res();
        holeScripts.push_back(std::move(script));
    }
}

void GameBaseController::BuildDecorations(const ScriptableWorld& layout) {
    QuarnMap* map = Map();
    for (const ScriptableDecoration& record : layout.Decorations) {
        Engine::GameObject* obj =
            AllocFromPool(Context().Pools(), record.Template, map ? map->GetDecoration() : nullptr);
        auto data = std::make_shared<DecorationData>(record);
        mapData->AddCollision(data);
        obj->GetTransform()->SetPosition(record.Pos);
        obj->GetTransform()->SetLocalScale(record.Scale);
        auto script = std::make_unique<DecorationScript>();
        script->SetContext(&Context());
        script->SetData(data, obj);
        decorationScripts.push_back(std::move(script));
    }
}

void GameBaseController::BuildTreasures(const ScriptableWorld& layout) {
    QuarnMap* map = Map();
    for (const ScriptableTreasure& record : layout.Treasures) {
        Engine::GameObject* obj =
            AllocFromPool(Context().Pools(), TREASURE_POOL, map ? map->GetDecoration() : nullptr);
        auto data = std::make_shared<TreasureData>(record);
        obj->GetTransform()->SetPosition(data->Pos);
        data->Rewarded = CurrentWorldData->GetTreasureOpened(data->GetUid());
        mapData->AddCollision(data);
        auto script = std::make_unique<TreasureScript>();
        script->SetContext(&Context());
        script->SetData(data, obj);
        treasureScripts.push_back(std::move(script));
    }
}

void GameBaseController::InitScripts() {
    for (auto& s : platformScripts) {
        s->OnInit();
        if (s->Data()->Open) {
            mapData->AddOpenPlatform(s->SharedData());
        }
    }
    mapData->OnReadComplete();
    mapData->ComputeOpenAble();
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
    if (Player* p = player.Get()) {
        p->Ready();
    }
}

void GameBaseController::PlaceArrival(int32_t worldId, const ScriptableWorld& /*layout*/) {
    BoatScript* boat = nullptr;
    if (fromWorld > worldId) {
        boat = exitBoat;
    } else if (fromWorld < worldId) {
        boat = enterBoat;
    }
    Player* p = player.Get();
    if (!boat || !p || !boat->GetData()->Open) {
        return;
    }
    // The pier's "Born" point is where a passenger steps ashore.
    if (Engine::Transform* born = boat->Born.Get()) {
        p->GetTransform()->SetPosition(born->GetPosition());
    }
}

void GameBaseController::OnPlatformOpen(PlatformData& data) {
    data.Open = true;
    auto it = mapData->allPlatform.find(data.Index);
    if (it != mapData->allPlatform.end()) {
        mapData->AddOpenPlatform(it->second);
    }
    mapData->OnPlatformOpen(data);
    for (size_t i = 0; i < holeScripts.size(); ++i) {
        if (holeScripts[i]->Data()->Index == data.Index) {
            holeScripts[i]->OnPlatformOpen();
        }
    }
    for (size_t i = 0; i < decorationScripts.size(); ++i) {
        DecorationScript& deco = *decorationScripts[i];
        if (deco.Data()->Index == data.Index) {
            deco.OnPlatformOpen();
            mapData->SetCollisionActive(*deco.Data(), true);
        }
    }
    for (size_t i = 0; i < treasureScripts.size(); ++i) {
        TreasureScript& treasure = *treasureScripts[i];
        if (treasure.Data()->Index == data.Index) {
            treasure.OnPlatformOpen();
            mapData->SetCollisionActive(*treasure.Data(), true);
        }
    }
    CheckUnlockBuild();
    FirstHints::Done(FirstHints::BUY);
    runStory.Check(*this, Game::UserData::Instance().World.Value());
}

void GameBaseController::OnBuildOpen(BuildData& data) {
    data.Open = true;
    mapData->OnBuildOpen(data);
    CheckUnlockBuild();
    runStory.OnBuildBought(data);
    FirstHints::Done(FirstHints::BUY);
    runStory.Check(*this, Game::UserData::Instance().World.Value());
}

void GameBaseController::CheckUnlockBuild() {
    for (const std::shared_ptr<BuildData>& build : mapData->GetNewUnlockBuild()) {
        for (size_t i = 0; i < buildScripts.size(); ++i) {
            // The script of this very record: two buildings may share a platform.
            if (buildScripts[i]->GetData() == build.get()) {
                buildScripts[i]->OnPlatformOpen();
                break;
            }
        }
    }
}

void GameBaseController::OnTreasureOpen(TreasureScript* treasure) {
    if (!treasure) {
        return;
    }
    if (CurrentWorldData) {
        CurrentWorldData->SetTreasureOpened(treasure->Data()->GetUid());
    }
    mapData->SetCollisionActive(*treasure->Data(), false);
    runStory.OnChestOpened();
    FirstHints::Done(FirstHints::CHEST);
}

Ai* GameBaseController::CreateAi(StorageScript* storage) {
    if (!storage) {
        return nullptr;
    }
    Engine::GameObject* obj = Context().Pools().Alloc(AI_POOL);
    if (!obj) {
        Engine::Log::Error("no scene pool '{0}' to create a worker from", AI_POOL);
        return nullptr;
    }
    obj->SetActive(true);
    obj->GetTransform()->SetPosition(storage->GetActionZonePos());
    Ai* worker = obj->GetOrAddComponent<Ai>();
    worker->SetContext(&Context());
    worker->ActionZonePos = storage->GetActionZonePos();
    worker->StorageScript = storage;
    ai.push_back(worker);
    return worker;
}

} // namespace Quarn
