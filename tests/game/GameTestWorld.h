#pragma once

#include "map/layout/LayoutTables.h"

#include "data/DataTableTestSupport.h"
#include "kernel/SaveTestSupport.h"
#include "support/TestWorld.h"

#include "data/rows/DRBuild.h"
#include "data/rows/DRHole.h"
#include "data/rows/DRPlatform.h"
#include "data/rows/DRWorld.h"
#include "data/user/UserData.h"
#include "game/sound/SoundExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/QuarnContext.h"
#include "game/characters/Player.h"
#include "game/controller/GameBaseController.h"
#include "kernel/events/EventDispatcher.h"
#include "kernel/pool/ScenePoolManager.h"
#include "map/layout/WorldDataManager.h"

#include <fstream>
#include <sstream>

namespace QuarnTest {

// A fresh game context per test: saves in a temporary folder, the shipped tables and world
// layouts, a scene pool of a bare object for every template the layouts name, and a scene
// with the digger "Man".
class GameWorldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Game::UserData::ResetInstance();
        Game::SoundExtension::ResetPickupRun();
        Kernel::ScenePoolManager::DestroyInstance();
        Quarn::WorldDataManager::Instance().Reset();
        ASSERT_TRUE(LoadText<Game::DRWorld>(tables, ReadShippedTable("World")));
        ASSERT_TRUE(LoadText<Game::DRPlatform>(tables, ReadShippedTable("Platform")));
        ASSERT_TRUE(LoadText<Game::DRBuild>(tables, ReadShippedTable("Build")));
        ASSERT_TRUE(LoadText<Game::DRHole>(tables, ReadShippedTable("Hole")));
        for (int id = 1; id <= 2; ++id) {
            const std::string name = Quarn::WorldDataManager::GetWorldAssetName(id);
            Quarn::WorldDataManager::Instance().OnLoadSuccess(name, ReadWorld(id));
        }
        // A stand-in prototype for every template the game preloads.
        for (const char* name : Quarn::SCENE_TEMPLATE_NAMES) {
            Engine::GameObject* prototype = Engine::GameObject::Create(name);
            prototype->SetActive(false);
            Kernel::ScenePoolManager::Instance()->Register(name, prototype);
        }
        man = Engine::GameObject::Create("Man");
        Game::QuarnContext::Instance()->Init();
        controller = Game::QuarnContext::Instance()->GameController();
        controller->SetDataTables(&tables);
    }
    void TearDown() override {
        Game::QuarnContext::DestroyInstance();
        WorldTest::TearDown();
        Kernel::ScenePoolManager::DestroyInstance();
        Quarn::WorldDataManager::Instance().Reset();
        Game::UserData::ResetInstance();
    }
    static std::string ReadWorld(int id) {
        std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/assets/Game/WorldData/World" + std::to_string(id) +
                         ".asset");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Builds the current world from the scene, as the change-scene procedure does.
    void LoadScene() {
        controller->OnSceneLoaded(Engine::SceneManager::GetActiveScene());
        player = controller->GetPlayer();
    }
    // The services the controller hands to what it makes; tests that make scripts or drops
    // themselves hand on the same.
    static const Quarn::GameContext* Services() { return &Game::QuarnContext::Instance()->Services(); }
    // Raises a game event on the context's dispatcher.
    static void Raise(std::string_view type, Kernel::Payload data = {}) {
        Game::QuarnContext::Instance()->Dispatcher()->DispatchEvent(type, std::move(data));
    }
    // Runs frames through the engine and the controller as the frame-loop host does.
    void Play(int frames, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < frames; ++i) {
            Step(1, dt);
            controller->Update(dt);
            controller->LateUpdate(dt);
        }
    }

    SaveFolder folder;
    Framework::DataTableComponent tables;
    Engine::GameObject* man = nullptr;
    Quarn::GameBaseController* controller = nullptr;
    Quarn::Player* player = nullptr;
};

} // namespace QuarnTest
