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
#include "map/records/DecorationData.h"
#include "map/records/TreasureData.h"
#include "map/render/MapUtils.h"

#include <stdexcept>

namespace Quarn {

namespace {

constexpr const char* PLAYER_OBJECT = "Man";

} // namespace

// The same fallback as Row, but it can return null where Row throws.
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
    if (const Game::BootDefined* look = Context().Look()) {
        floorAssets = look->GetFloorAssets();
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
    ++worldRevision;
    SetStatus(QuarnGameStatus::LOADING);
    Context().Raise(QuarnEvent::LOADING_SHOW);
    fromWorld = from;
    DestroyWorld();
    Context().Raise(QuarnEvent::HIDE_DROP);
    OnWorldLoaded();
}

void GameBaseController::DestroyWorld() {
    world.DestroyScripts();
    if (QuarnMap* map = Map()) {
        map->ClearFloor();
    }
    for (BaseCharacter* worker : ai) {
        Engine::GameObject::Destroy(worker->GetGameObject());
    }
    ai.clear();
    // Packs on the ground go with the world; their rewards stay unrecorded and come again.
    drops.ForgetFirstDrops();
    world.Clear();
    boatRide.ForgetBoat();
}

void GameBaseController::OnWorldLoaded() {
    try {
        const int32_t id = Context().User().World.Value();
        WorldConfig = &world.WorldRow(id);
        if (QuarnMap* map = Map()) {
            map->SetFloorMaterialId(WorldConfig->PlatformId());
        }
        if (Game::BootDefined* look = Context().Look()) {
            look->ShowWorldWater(id);
        }
        CurrentWorldData = &Context().User().EnterWorld(id);
        // Each visit's loot starts from the seed, the world and the visit alone: two runs of one
        // seed find the same power-ups in a world even when one dug a few more holes before.
        Engine::Random::Restart(Engine::Random::Stream::Loot,
                                (static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32) | ++worldBuilds);
        const ScriptableWorld* layout = Context().Layout(id);
        if (!layout) {
            throw WorldBuildError(fmt::format("world {0} has no layout", id));
        }
        world.Build(*layout, *mapData, *CurrentWorldData);
        if (Player* p = player.Get()) {
            p->GetTransform()->SetPosition(layout->PlayerPos);
        }
        world.InitScripts(*mapData);
        playPools.Schedule();
        if (Player* p = player.Get()) {
            p->Ready();
        }
        PlaceArrival(id, *layout);
        tour.OnWorldBuilt(Context().User().Level.Value());
    } catch (const WorldBuildError& e) {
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
    runStory.Check(Context().User().World.Value());
}

void GameBaseController::PlaceArrival(int32_t worldId, const ScriptableWorld& /*layout*/) {
    BoatScript* boat = nullptr;
    if (fromWorld > worldId) {
        boat = world.ExitBoat();
    } else if (fromWorld < worldId) {
        boat = world.EnterBoat();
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
    for (size_t i = 0; i < world.Holes().size(); ++i) {
        if (world.Holes()[i]->Data()->Index == data.Index) {
            world.Holes()[i]->OnPlatformOpen();
        }
    }
    for (size_t i = 0; i < world.Decorations().size(); ++i) {
        DecorationScript& deco = *world.Decorations()[i];
        if (deco.Data()->Index == data.Index) {
            deco.OnPlatformOpen();
            mapData->SetCollisionActive(*deco.Data(), true);
        }
    }
    for (size_t i = 0; i < world.Treasures().size(); ++i) {
        TreasureScript& treasure = *world.Treasures()[i];
        if (treasure.Data()->Index == data.Index) {
            treasure.OnPlatformOpen();
            mapData->SetCollisionActive(*treasure.Data(), true);
        }
    }
    CheckUnlockBuild();
    FinishOpening(FirstHints::BUY);
}

void GameBaseController::OnBuildOpen(BuildData& data) {
    data.Open = true;
    mapData->OnBuildOpen(data);
    CheckUnlockBuild();
    runStory.OnBuildBought(data);
    FinishOpening(FirstHints::BUY);
}

void GameBaseController::CheckUnlockBuild() {
    for (const std::shared_ptr<BuildData>& build : mapData->GetNewUnlockBuild()) {
        for (size_t i = 0; i < world.Builds().size(); ++i) {
            // The script of this very record: two buildings may share a platform.
            if (world.Builds()[i]->GetData() == build.get()) {
                world.Builds()[i]->OnPlatformOpen();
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
    FinishOpening(FirstHints::CHEST);
}

void GameBaseController::FinishOpening(FirstHints::Hint hint) {
    ++worldRevision;
    FirstHints::Done(Context(), hint);
    if (hint == FirstHints::BUY) {
        // Only a purchase can buy a world out.
        runStory.Check(Context().User().World.Value());
    }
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
