// One running frame of world 1: the controller's update alone (digger, platforms, buildings,
// holes, chests, floor drawing) and the camera step, on the headless renderer; the same frame
// with every platform and building bought and twelve workers at work; and beside them the
// whole frame the game pays (controller, animator, tweens, UI and render submission into the
// recording backend) on the real program booted headless.

#include "data/lookups/UpgradeExtension.h"
#include "data/lookups/UpgradeType.h"
#include "data/rows/DRBuild.h"
#include "data/rows/DRHole.h"
#include "data/rows/DRPlatform.h"
#include "data/rows/DRUpgrade.h"
#include "data/rows/DRWorld.h"
#include "data/user/UserData.h"
#include "data/user/WorldData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/datatable/DataTableComponent.h"
#include "game/QuarnContext.h"
#include "game/buildings/BuildScript.h"
#include "game/buildings/PlatformScript.h"
#include "game/characters/Player.h"
#include "game/controller/GameBaseController.h"
#include "kernel/events/EventDispatcher.h"
#include "kernel/pool/ScenePoolManager.h"
#include "kernel/storage/StorageSettings.h"
#include "map/layout/WorldDataManager.h"
#include "map/records/BuildData.h"
#include "map/records/PlatformData.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::string& relative) {
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/assets/Game/" + relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

template <class T> void LoadTable(Framework::DataTableComponent& tables, const std::string& name) {
    tables.CreateDataTable<T>()->ParseText(ReadFile("DataTables/" + name + ".txt"), nullptr, nullptr);
}

// World 1 built headless, torn down when the benchmark ends.
struct World1 {
    World1() {
        Engine::Log::SetConsoleEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "quarn-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        Kernel::StorageSettings::SetDataFolder(folder);
        Engine::Runtime::Reset();
        LoadTable<Game::DRWorld>(tables, "World");
        LoadTable<Game::DRPlatform>(tables, "Platform");
        LoadTable<Game::DRBuild>(tables, "Build");
        LoadTable<Game::DRHole>(tables, "Hole");
        LoadTable<Game::DRUpgrade>(tables, "Upgrade");
        Game::UpgradeExtension::OnInit(tables);
        Quarn::WorldDataManager::Instance().OnLoadSuccess(Quarn::WorldDataManager::GetWorldAssetName(1),
                                                          ReadFile("WorldData/World1.asset"));
        for (const char* name : {"Treasure_box", "HoleSmall", "HoleBig", "HoleSmall2", "HoleBig2",
                                 "AutoQuarry", "Shop", "Level_up", "Bridge", "Wharf", "Boat", "Storage", "Ai",
                                 "Tree", "Tree_02", "Tree_03", "Bush", "Bush_02", "Rock_01"}) {
            Engine::GameObject* prototype = Engine::GameObject::Create(name);
            prototype->SetActive(false);
            Kernel::ScenePoolManager::Instance()->Register(name, prototype);
        }
        Engine::GameObject::Create("Man");
        Game::QuarnContext::Instance()->Init();
        controller = Game::QuarnContext::Instance()->GameController();
        controller->SetDataTables(&tables);
        controller->OnSceneLoaded(Engine::SceneManager::GetActiveScene());
        Engine::Runtime::Step(1, 1.0f / 60.0f);
    }
    ~World1() {
        Game::QuarnContext::DestroyInstance();
        Engine::Runtime::Reset();
        Kernel::ScenePoolManager::DestroyInstance();
        Quarn::WorldDataManager::Instance().Reset();
        Game::UserData::ResetInstance();
        std::filesystem::remove_all(folder);
    }
    // Pays every platform and building in the save and builds the world again from it (and
    // so every hole, tree and chest is awake and every storage employs its workers).
    void OpenEverything() {
        Game::WorldData* saved = controller->GetCurrentWorldData();
        for (const auto& p : controller->GetPlatformScripts()) {
            saved->SetPlatformCost(p->Data()->Index, p->Data()->Config ? p->Data()->Config->ItemCount() : 0);
        }
        for (const auto& b : controller->GetBuildScripts()) {
            saved->SetBuildCost(b->GetData()->Index, b->GetData()->Price());
        }
        controller->LoadWorld(1, 1);
        Engine::Runtime::Step(1, 1.0f / 60.0f); // the workers' start step
    }
    std::string folder;
    Framework::DataTableComponent tables;
    Quarn::GameBaseController* controller = nullptr;
};

// Running frames, the digger steered in a slow circle so it keeps meeting edges.
void RunFrames(benchmark::State& state, Quarn::GameBaseController* controller) {
    Kernel::EventDispatcher* events = Game::QuarnContext::Instance()->Dispatcher();
    events->DispatchEvent("JOYSTICK_START");
    int frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.05f;
        events->DispatchEvent("JOYSTICK_MOVE", Engine::Vector3(std::cos(angle), std::sin(angle), 0.0f));
        controller->Update(1.0f / 60.0f);
        controller->LateUpdate(1.0f / 60.0f);
    }
}

void BM_RunningFrameWorld1(benchmark::State& state) {
    World1 world;
    Quarn::GameBaseController* controller = world.controller;
    RunFrames(state, controller);
}
BENCHMARK(BM_RunningFrameWorld1);

// The same frame with world 1 bought out: every platform and building paid (and so every hole,
// tree and chest awake), the world built again from that save.
void BM_RunningFrameWorld1AllOpen(benchmark::State& state) {
    World1 world;
    Quarn::GameBaseController* controller = world.controller;
    world.OpenEverything();
    RunFrames(state, controller);
    int open = 0;
    for (const auto& p : controller->GetPlatformScripts()) {
        open += p->Data()->Open ? 1 : 0;
    }
    state.counters["openPlatforms"] = open;
}
BENCHMARK(BM_RunningFrameWorld1AllOpen);

// Runs the real program (build/quarn beside this benchmark's folder) headless on world 1, the
// digger walking from the first frame on, for `seconds` of game time; returns the wall time.
// A process of its own each time: the program sets up the engine's singletons once a run.
double RunProgram(const std::string& folder, double seconds) {
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "quarn";
    const std::string data = folder + "/data";
    std::filesystem::remove_all(data);
    std::ostringstream command;
    command << '"' << program.string() << "\" --headless --data-dir \"" << data << "\" --seconds " << seconds
            << " --script \"" << folder << "/walk.json\" >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.str().c_str());
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return status == 0 ? took : -1.0;
}

// The whole frame: two runs that differ by 1,200 frames of walking, and the difference per frame
// (boot and the first second cost the same in both and drop out).
void BM_WholeFrameWorld1(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "quarn-bench-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data());
    std::ofstream(folder + "/walk.json") << R"([{"t": 0.0, "stick": [0, 1], "hold": 60}])";
    constexpr double SHORT = 2.0, LONG = 22.0, FRAMES = (LONG - SHORT) * 60.0;
    for (auto _ : state) {
        const double shortRun = RunProgram(folder, SHORT);
        const double longRun = RunProgram(folder, LONG);
        if (shortRun < 0 || longRun < 0) {
            state.SkipWithError("the program did not run");
            break;
        }
        state.SetIterationTime(std::max(0.0, longRun - shortRun) / FRAMES);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WholeFrameWorld1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

// The same frame with the whole world bought: every building open (trade post, storages,
// generator, shops, piers) and twelve workers searching, walking and digging.
void BM_RunningFrameWorld1Economy(benchmark::State& state) {
    World1 world;
    // The worker count at its top level: six a storage, twelve for world 1's two storages.
    Game::UserData::Instance().UpgradeLevel.Set(
        Game::UpgradeType::NPC_COUNT, Game::UpgradeExtension::GetMaxLevel(Game::UpgradeType::NPC_COUNT));
    world.OpenEverything();
    Quarn::GameBaseController* controller = world.controller;
    if (controller->GetAi().size() != 12) {
        state.SkipWithError("expected twelve workers");
        return;
    }
    RunFrames(state, controller);
    state.counters["workers"] = static_cast<double>(controller->GetAi().size());
}
BENCHMARK(BM_RunningFrameWorld1Economy);

// The reach test every character runs each frame it is not digging, over world 1's holes.
void BM_CanDigHoleWorld1(benchmark::State& state) {
    World1 world;
    Quarn::Player* player = world.controller->GetPlayer();
    int frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.05f;
        player->CacheTransform()->SetForward({std::cos(angle), 0.0f, std::sin(angle)});
        benchmark::DoNotOptimize(world.controller->GetDigging().CanDigHole(player));
    }
}
BENCHMARK(BM_CanDigHoleWorld1);

} // namespace

BENCHMARK_MAIN();
