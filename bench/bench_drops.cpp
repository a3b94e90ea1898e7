// One running frame of world 1 grown to 200 holes with 500 drops in flight: the entity
// manager's drop updates (bouncing, asking for a character, flying in, crediting), the
// controller's update and the camera step. Every two seconds the drops are cleared and
// thrown again around the digger, so most of them are always bouncing or flying.

#include "data/rows/DRBuild.h"
#include "data/rows/DREntity.h"
#include "data/rows/DRHole.h"
#include "data/rows/DRPlatform.h"
#include "data/rows/DRWorld.h"
#include "data/user/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "framework/GameEntry.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "game/QuarnContext.h"
#include "game/characters/Player.h"
#include "game/controller/GameBaseController.h"
#include "kernel/events/EventDispatcher.h"
#include "kernel/pool/ScenePoolManager.h"
#include "kernel/storage/StorageSettings.h"
#include "map/layout/WorldDataManager.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

constexpr int HOLES = 200;
constexpr int DROPS = 500;
// 120 frames of 1/60 s are two seconds of game time.
constexpr int REFILL_FRAMES = 120;
constexpr float DT = 1.0f / 60.0f;

// Gives an empty string when the file can't be opened.
std::string ReadFile(const std::string& relative) {
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/assets/Game/" + relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fills the table a component already has, or creates it first, so it works both on the
// framework's own component and on an empty local one.
template <class T> void LoadTable(Framework::DataTableComponent& tables, const std::string& name) {
    auto* table = tables.GetDataTable<T>();
    if (!table) {
        table = tables.CreateDataTable<T>();
    }
    table->ParseText(ReadFile("DataTables/" + name + ".txt"), nullptr, nullptr);
}

// World 1 with its holes copied side by side until there are `count`.
std::string WorldWithHoles(int count) {
    nlohmann::ordered_json world = nlohmann::ordered_json::parse(ReadFile("WorldData/World1.asset"));
    // A copy, because world["Holes"] grows in the loop while the source index and the shift must
    // go on using the shipped count.
    const nlohmann::ordered_json shipped = world["Holes"];
    for (int i = static_cast<int>(shipped.size()); i < count; ++i) {
        nlohmann::ordered_json hole = shipped[static_cast<size_t>(i) % shipped.size()];
        // The integer division numbers the copies, so each round moves 0.6 further along the first
        // axis. With 50 shipped holes, i = 120 would copy hole 20 and shift it by 0.6 * 2 = 1.2.
        const float shift = 0.6f * static_cast<float>(i / static_cast<int>(shipped.size()));
        hole["Pos"][0] = hole["Pos"][0].get<float>() + shift;
        world["Holes"].push_back(hole);
    }
    return world.dump();
}

// Throws DROPS drops of gold and sand in rings around `centre`.
void Throw(Quarn::GameBaseController& controller, const Engine::Vector3& centre) {
    for (int i = 0; i < DROPS / 10; ++i) {
        const float angle = static_cast<float>(i) * 0.7f;
        const float radius = 0.5f + static_cast<float>(i % 12) * 0.5f;
        const Engine::Vector3 at =
            centre + Engine::Vector3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
        controller.GetDrops().DropPackageItem(
            at, {.itemId = i % 2 ? 1 : 2, .count = 100, .packageTotal = 10}); // ten packs of ten
    }
}

void BM_RunningFrameWithDrops(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "quarn-bench-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data());
    // The storage folder and the engine reset come before anything is created, so the run starts
    // from an empty save and a fresh engine.
    Kernel::StorageSettings::SetDataFolder(folder);
    Engine::Runtime::Reset();
    Framework::GameEntrySettings settings;
    settings.assetRoot = std::string(QUARN_SOURCE_DIR) + "/assets";
    settings.dataFolder = folder;
    Framework::GameEntry::Create(settings);
    Engine::Runtime::Step(1, DT);
    // The entity table goes into the framework's own component; the world tables go into the local
    // one that the controller is given below.
    LoadTable<Game::DREntity>(*Framework::GameEntry::DataTable, "Entity");
    Framework::DataTableComponent tables;
    LoadTable<Game::DRWorld>(tables, "World");
    LoadTable<Game::DRPlatform>(tables, "Platform");
    LoadTable<Game::DRBuild>(tables, "Build");
    LoadTable<Game::DRHole>(tables, "Hole");
    // The grown world is handed over under world 1's asset name before the scene is loaded, in
    // place of the shipped layout.
    Quarn::WorldDataManager::Instance().OnLoadSuccess(Quarn::WorldDataManager::GetWorldAssetName(1),
                                                      WorldWithHoles(HOLES));
    for (const char* name :
         {"Treasure_box", "HoleSmall", "HoleBig", "HoleSmall2", "HoleBig2", "AutoQuarry", "Shop", "Level_up",
          "Bridge", "Wharf", "Boat", "Storage", "Tree", "Tree_02", "Tree_03", "Bush", "Bush_02", "Rock_01"}) {
        // Each prototype is a bare, inactive object without components of its own, so the frame
        // carries no model cost from these names.
        Engine::GameObject* prototype = Engine::GameObject::Create(name);
        prototype->SetActive(false);
        Kernel::ScenePoolManager::Instance()->Register(name, prototype);
    }
    Engine::GameObject::Create("Man");
    Game::QuarnContext::Instance()->Init();
    Quarn::GameBaseController* controller = Game::QuarnContext::Instance()->GameController();
    // The controller gets a pointer to a local, so it must be gone before this function returns;
    // DestroyInstance below sees to that.
    controller->SetDataTables(&tables);
    controller->OnSceneLoaded(Engine::SceneManager::GetActiveScene());
    Engine::Runtime::Step(1, DT);
    Quarn::Player* player = controller->GetPlayer();
    // A squared distance: 4 stands for 2 units, while the rings Throw makes reach out to 6.
    player->SuckDistanceSqr = 4.0f;
    const Engine::Vector3 centre = player->GetTransform()->GetPosition();
    Kernel::EventDispatcher* events = Game::QuarnContext::Instance()->Dispatcher();
    Throw(*controller, centre);
    Engine::Runtime::Step(1, DT); // the drop templates load
    int frame = 0;
    size_t shown = 0;
    for (auto _ : state) {
        // The count is raised before the test, so the first refill comes on frame 120, not on the
        // first frame, which still has the drops thrown above. Clearing before throwing keeps the
        // number from piling up.
        if (++frame % REFILL_FRAMES == 0) {
            events->DispatchEvent("HIDE_DROP");
            Throw(*controller, centre);
        }
        Engine::Runtime::Step(1, DT);
        // The controller is driven by hand after the engine's step, Update before LateUpdate, all
        // with the same time step.
        controller->Update(DT);
        controller->LateUpdate(DT);
        shown += Framework::GameEntry::Entity->GetEntityCount();
    }
    state.counters["holes"] = static_cast<double>(controller->GetHoleScripts().size());
    // The average entity count per frame; the max keeps the divisor above zero.
    state.counters["drops"] = static_cast<double>(shown) / static_cast<double>(std::max(frame, 1));
    // The library may call this function several times to settle on an iteration count, so every
    // singleton set up above is taken down again. The context goes first, while the engine, the
    // pools and the tables it was given still exist.
    Game::QuarnContext::DestroyInstance();
    Engine::Runtime::Reset();
    Kernel::ScenePoolManager::DestroyInstance();
    Quarn::WorldDataManager::Instance().Reset();
    Game::UserData::ResetInstance();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RunningFrameWithDrops);

} // namespace

BENCHMARK_MAIN();
