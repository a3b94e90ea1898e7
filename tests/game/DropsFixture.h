#pragma once

#include "GameTestWorld.h"
#include "support/TempFolder.h"

#include "data/rows/DREntity.h"
#include "framework/GameEntry.h"
#include "framework/entity/EntityComponent.h"
#include "game/drops/DropItem.h"
#include "game/drops/DropMoney.h"

#include <vector>

namespace QuarnTest {

// A built world with the framework's entity manager over small drop templates (a bare model,
// gold's with a renderer, a power-up with its "floatGo" part), the shipped "Entity" table, and the digger
// started with a pickup radius of 2. Frames run through the engine only (Step), so the digger stands still
// and digs nothing while the drops fly.
class DropsTest : public GameWorldTest {
protected:
    static constexpr float PICKUP_RADIUS_SQR = 4.0f;

    void SetUp() override {
        GameWorldTest::SetUp();
        Game::UserData::Instance().Init(); // as the boot does: the save lives in the test's folder
        for (const char* name : {"DropSand", "Prize_cup", "Crown"}) {
            assets.Write(std::string("Game/Entities/") + name + ".prefab",
                         std::string(R"({"name": ")") + name + R"(", "children": [{"name": "Model"}]})");
        }
        // Gold's model has a renderer: lying gold spins it.
        assets.Write(
            "Game/Entities/DropGold.prefab",
            R"({"name": "DropGold", "children": [{"name": "Model", "components": [{"type": "MeshRenderer"}]}]})");
        for (const char* name : {"GoldShovel", "SilverShovel", "CoinBag"}) {
            assets.Write(std::string("Game/Entities/") + name + ".prefab",
                         std::string(R"({"name": ")") + name +
                             R"(", "children": [{"name": "Model"}, {"name": "floatGo"}]})");
        }
        Framework::GameEntrySettings settings;
        settings.assetRoot = assets.Path();
        settings.dataFolder = assets.Path() / "data";
        Framework::GameEntry::Create(settings);
        Step(); // managers live
        entities = Framework::GameEntry::Entity;
        ASSERT_NE(entities, nullptr);
        ASSERT_TRUE(LoadText<Game::DREntity>(*Framework::GameEntry::DataTable, ReadShippedTable("Entity")));
        LoadScene();
        Play(1); // the digger's start step
        player->SuckDistanceSqr = PICKUP_RADIUS_SQR;
    }

    Engine::Vector3 PlayerPos() const { return player->GetTransform()->GetPosition(); }
    // A point on the ground `dx` east of the digger.
    Engine::Vector3 NextToPlayer(float dx) const {
        Engine::Vector3 p = PlayerPos();
        p.x += dx;
        p.y = 0;
        return p;
    }
    // Every shown money drop, in show order.
    std::vector<Quarn::DropMoney*> MoneyDrops() const { return Drops<Quarn::DropMoney>(); }
    // Every shown power-up, in show order.
    std::vector<Quarn::DropItem*> ItemDrops() const { return Drops<Quarn::DropItem>(); }
    template <class T> std::vector<T*> Drops() const {
        std::vector<T*> out;
        for (Framework::Entity* e : entities->GetAllEntities()) {
            if (auto* d = dynamic_cast<T*>(e->GetLogic())) {
                out.push_back(d);
            }
        }
        return out;
    }
    // Runs engine frames until no entity is shown (or `maxFrames` ran); the frames run.
    int StepUntilNoDrops(int maxFrames) {
        int frames = 0;
        while (entities->GetEntityCount() > 0 && frames < maxFrames) {
            Step(1, DT);
            ++frames;
        }
        return frames;
    }

    static constexpr float DT = 1.0f / 60.0f;
    TempFolder assets;
    Framework::EntityComponent* entities = nullptr;
};

} // namespace QuarnTest
