// Boat piers in built worlds (a hand-made pier template with its boat parts): the offered
// world, the ride's statuses and timing, the boat driving out, and the landing at "Born".
#include "GameTestWorld.h"

#include "game/buildings/BoatDefined.h"
#include "game/buildings/BoatScript.h"
#include "game/buildings/BuildViewDefined.h"
#include "map/records/BuildData.h"

#include <gtest/gtest.h>

using Engine::Vector3;
using Quarn::BoatScript;
using Quarn::QuarnGameStatus;

namespace {

constexpr int WORLD1_PIER = -3;     // platform index of world 1's BOAT_EXIT pier
constexpr int WORLD2_PIER = -30000; // and of world 2's BOAT_ENTER pier
constexpr int PAID = 1000000;

class BoatTest : public QuarnTest::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // The bare "Boat" of the fixture has no parts: this one has them, laid out as the
        // shipped pier (zone 1.2 out along local +z, Born 1.2 back on the shore).
        Kernel::ScenePoolManager::DestroyInstance();
        for (const char* name : {"Treasure_box", "HoleSmall",       "HoleBig",
                                 "HoleSmall2",   "HoleBig2",        "AutoQuarry",
                                 "Shop",         "Level_up",        "Bridge",
                                 "Wharf",        "Storage",         "Ai",
                                 "Tree",         "Tree_02",         "Tree_03",
                                 "Bush",         "Bush_02",         "Rock_01",
                                 "Tree_Blossom", "Tree_Blossom_02", "Tree_Blossom_03",
                                 "Bush_Blossom", "Bush_Blossom_02", "Rock_Slate"}) {
            Engine::GameObject* prototype = Engine::GameObject::Create(name);
            prototype->SetActive(false);
            Kernel::ScenePoolManager::Instance()->Register(name, prototype);
        }
        Kernel::ScenePoolManager::Instance()->Register("Boat", MakePier());
        Game::UserData& user = Game::UserData::Instance();
        for (int index : {-2, -3}) { // the road west to world 1's pier
            user.GetWorldData(1).SetPlatformCost(index, PAID);
        }
        user.GetWorldData(1).SetBuildCost(WORLD1_PIER, PAID);
        user.GetWorldData(2).SetBuildCost(WORLD2_PIER, PAID);
    }

    static Engine::GameObject* Child(const char* name, Engine::GameObject* parent, const Vector3& pos) {
        Engine::GameObject* child = Engine::GameObject::Create(name, parent->GetTransform());
        child->GetTransform()->SetLocalPosition(pos);
        return child;
    }
    static Engine::GameObject* MakePier() {
        Engine::GameObject* pier = Engine::GameObject::Create("Boat");
        auto* view = pier->AddComponent<Quarn::BuildViewDefined>();
        view->BuildType = Quarn::BuildType::BOAT_EXIT;
        view->Base = Child("Base", pier, {0, 0, 0});
        view->Final = Child("Final", pier, {0, 0, 2});
        view->ActionZone = Child("ActionZone", pier, {0, 0, 1.2f});
        auto* boat = pier->AddComponent<Quarn::BoatDefined>();
        Engine::GameObject* body = Child("Boat", pier, {-1.2f, -0.6f, 2});
        boat->Boat = body->GetTransform();
        boat->Seat = Child("Seat", body, {0, 0.5f, 0})->GetTransform();
        boat->Born = Child("Born", pier, {0, 0, -1.2f})->GetTransform();
        boat->Direction = 0;
        pier->SetActive(false);
        return pier;
    }
    BoatScript* Pier() const {
        for (const auto& script : controller->GetBuildScripts()) {
            if (auto* boat = dynamic_cast<BoatScript*>(script.get())) {
                return boat;
            }
        }
        return nullptr;
    }
};

TEST_F(BoatTest, ThePierOffersTheOtherWorldAndLeavesStraightOutOverTheWater) {
    LoadScene();
    BoatScript* pier = Pier();
    ASSERT_NE(pier, nullptr);
    EXPECT_TRUE(pier->IsExit);
    EXPECT_TRUE(pier->GetData()->Open);
    // World 1's pier is turned by 270: its jetty and its boat head west.
    EXPECT_EQ(pier->GetDriveDirection(), Vector3(-1, 0, 0));
    // An exit pier sails on to the next world (from the last back to world 1).
    for (const auto& [world, offered] :
         {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 4}, std::pair{50, 1}}) {
        Game::UserData::Instance().World.SetValue(world);
        pier->OnPlayerEnterActionZone();
        EXPECT_EQ(pier->GetGoWorldId(), offered) << "in world " << world;
        EXPECT_EQ(BoatScript::TravelQuestion(offered),
                  "Do you want to go to World " + std::to_string(offered));
        // No UI in this test: a question that cannot be shown must not freeze the game.
        EXPECT_FALSE(controller->IsPaused());
    }
    Game::UserData::Instance().World.SetValue(1);
    // An arrival pier goes home to world 1; world 1 offers world 2 from any pier.
    for (const auto& [world, offered] :
         {std::pair{1, 2}, std::pair{2, 1}, std::pair{3, 1}, std::pair{50, 1}}) {
        EXPECT_EQ(BoatScript::Destination(false, world), offered) << "in world " << world;
    }
}

TEST_F(BoatTest, TheRideJumpsDrivesTwoSecondsAndLandsAtTheOtherPiersBornPoint) {
    LoadScene();
    BoatScript* pier = Pier();
    ASSERT_NE(pier, nullptr);
    const Vector3 quay = pier->Boat->GetPosition();
    player->GetTransform()->SetPosition(pier->GetActionZonePos());
    pier->OnPlayerEnterActionZone();
    pier->GoToWorldHandle();
    EXPECT_EQ(controller->GetGameStatus(), QuarnGameStatus::BOAT);
    pier->GoToWorldHandle(); // a second yes starts nothing new
    EXPECT_EQ(controller->GetBoatRide().GetDriveBoat(), pier);

    constexpr float DT = 0.1f;
    int jumpFrames = 0;
    while (controller->GetGameStatus() == QuarnGameStatus::BOAT && jumpFrames < 50) {
        Play(1, DT);
        ++jumpFrames;
    }
    ASSERT_EQ(controller->GetGameStatus(), QuarnGameStatus::BOAT_RUN);
    const Vector3 seated = player->GetTransform()->GetPosition();
    // Landed on the seat (the jump's height is not clamped at its end, so only across).
    EXPECT_NEAR(seated.x, pier->Seat->GetPosition().x, 1e-3f);
    EXPECT_NEAR(seated.z, pier->Seat->GetPosition().z, 1e-3f);
    // In single precision 0.1 s steps take the ride below 1 s left (the mask comes in) in the
    // tenth step and below 0 (the next world loads) in the twentieth.
    Play(9, DT);
    EXPECT_GT(controller->GetBoatRide().GetDriveTime(), 1.0f);
    Play(1, DT);
    EXPECT_LE(controller->GetBoatRide().GetDriveTime(), 1.0f);
    EXPECT_NEAR(glm::distance(pier->Boat->GetPosition(), quay + Vector3(-3, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(player->GetTransform()->GetPosition().x, seated.x - 3.0f, 1e-3f)
        << "the passenger rides along";
    EXPECT_EQ(Game::UserData::Instance().World.Value(), 1);
    Play(9, DT);
    EXPECT_EQ(controller->GetGameStatus(), QuarnGameStatus::BOAT_RUN);
    EXPECT_GT(controller->GetBoatRide().GetDriveTime(), 0.0f);
    Play(1, DT);
    EXPECT_EQ(controller->GetGameStatus(), QuarnGameStatus::START);
    EXPECT_EQ(Game::UserData::Instance().World.Value(), 2);
    EXPECT_EQ(controller->GetFromWorld(), 1);
    BoatScript* arrival = Pier();
    ASSERT_NE(arrival, nullptr);
    EXPECT_FALSE(arrival->IsExit);
    EXPECT_EQ(player->GetTransform()->GetPosition(), arrival->Born->GetPosition());
    EXPECT_EQ(arrival->GetDriveDirection(), Vector3(0, 0, -1)) << "world 2's pier leaves southward";
}

} // namespace
