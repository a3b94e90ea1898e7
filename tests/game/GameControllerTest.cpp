#include "GameTestWorld.h"

#include "data/settings/GlobalSetting.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/ChangeShovelComponent.h"
#include "game/controller/CameraController.h"
#include "game/drops/HudText.h"
#include "game/holes/HoleScript.h"

using namespace Quarn;

namespace {

class GameControllerTest : public QuarnTest::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // The parts of the digger model the code looks for.
        shovelObject = Engine::GameObject::Create("Shovel", man->GetTransform());
        // Three different values, so that the shovel test can tell a restored scale from a default
        // or uniform one.
        shovelObject->GetTransform()->SetLocalScale({1.0f, 2.0f, 3.0f});
        renderer = shovelObject->AddComponent<Engine::MeshRenderer>();
        shovel = man->AddComponent<ChangeShovelComponent>();
        shovel->MeshRenderer = renderer;
        shovel->NormalMaterial = Engine::MakeMaterial("Quarn/Lit", {1, 1, 1, 1});
        shovel->SilverMaterial = Engine::MakeMaterial("Quarn/Lit", {0.8f, 0.8f, 0.9f, 1});
        Engine::GameObject* soil = Engine::GameObject::Create("Dummy_Soil", man->GetTransform());
        // Names are padded to two digits, Soil_01 to Soil_12. Twelve is also the largest number of
        // piles the sand test expects.
        for (int i = 1; i <= 12; ++i) {
            Engine::GameObject::Create(fmt::format("Soil_{:02}", i), soil->GetTransform());
        }
        // Comes after the model is complete, so the parts are there when the digger's start step
        // looks for them.
        LoadScene();
        Play(1); // the digger's start step
    }
    Engine::GameObject* shovelObject = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    ChangeShovelComponent* shovel = nullptr;
    Engine::Vector3 PlayerPos() const { return player->GetTransform()->GetPosition(); }
};

TEST_F(GameControllerTest, ContextCreatesEverythingOnceAndBuildsTheWorld) {
    auto* context = Game::QuarnContext::Instance();
    ASSERT_NE(context->QuarnMap(), nullptr);
    ASSERT_NE(context->Dispatcher(), nullptr);
    // A second Init must keep the existing controller and status rather than build a new one.
    context->Init();
    EXPECT_EQ(context->GameController(), controller);
    EXPECT_EQ(controller->GetGameStatus(), QuarnGameStatus::START);
    EXPECT_FALSE(controller->IsPaused());
    EXPECT_EQ(player->GetGameObject(), man);
    controller->PrepareLevel(7);
    EXPECT_EQ(controller->GetGameStatus(), QuarnGameStatus::NONE);
}

TEST_F(GameControllerTest, PauseFreezesTheWorldButTheCameraStillFollows) {
    Raise(QuarnEvent::JOYSTICK_START);
    Raise(QuarnEvent::JOYSTICK_MOVE, Engine::Vector3(1, 0, 0));
    controller->Pause();
    const Engine::Vector3 before = PlayerPos();
    Play(10);
    EXPECT_EQ(PlayerPos(), before);
    // The camera catches up with a player moved by hand even while paused.
    player->GetTransform()->SetPosition({1.0f, 0.0f, 2.0f});
    // Called directly, so the camera moves without a world update. One call must be enough to
    // reach the player's position plus the offset.
    controller->LateUpdate(0.1f);
    CameraController& camera = controller->GetCameraController();
    const Engine::Vector3 rig = camera.GetCameraOwner()->GetPosition();
    EXPECT_FLOAT_EQ(rig.x, camera.GetOffset().x + 1.0f);
    EXPECT_FLOAT_EQ(rig.z, camera.GetOffset().z + 2.0f);
    controller->Resume();
    // The stick was never released, so the walk goes on after the pause without new input, from
    // the x of 1 set by hand.
    Play(10);
    EXPECT_GT(PlayerPos().x, 1.0f);
}

TEST_F(GameControllerTest, CameraKeepsItsHeightAndOffset) {
    CameraController& camera = controller->GetCameraController();
    const float height = camera.GetCameraOwner()->GetPosition().y;
    player->GetTransform()->SetPosition({2.0f, 3.0f, -1.0f}); // a jump does not lift the camera
    controller->LateUpdate(0.1f);
    const Engine::Vector3 rig = camera.GetCameraOwner()->GetPosition();
    EXPECT_FLOAT_EQ(rig.y, height);
    // Taking away the player's x of 2 and z of -1 must leave the unchanged offset, while the
    // player's y of 3 appears nowhere in the rig's position.
    EXPECT_FLOAT_EQ(rig.x - 2.0f, camera.GetOffset().x);
    EXPECT_FLOAT_EQ(rig.z + 1.0f, camera.GetOffset().z);
    // Looking down at the digger from behind.
    EXPECT_GT(camera.GetOffset().y, 5.0f);
    EXPECT_LT(camera.GetOffset().z, 0.0f);
}

TEST_F(GameControllerTest, SpecialShovelRunsOutInTheFrameItsTimeEnds) {
    controller->GetDigging().StartShovel(102, 0.05f);
    EXPECT_EQ(renderer->GetSharedMaterial(), shovel->SilverMaterial);
    EXPECT_EQ(shovelObject->GetTransform()->GetLocalScale(), shovel->silverScale);
    controller->Update(0.1f);
    EXPECT_EQ(controller->GetDigging().GetShovelId(), 0);
    EXPECT_EQ(renderer->GetSharedMaterial(), shovel->NormalMaterial);
    EXPECT_EQ(shovelObject->GetTransform()->GetLocalScale(), Engine::Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(GameControllerTest, JoystickTurnsOnlyOffCentre) {
    Raise(QuarnEvent::JOYSTICK_START);
    EXPECT_TRUE(player->IsMove());
    // A centred stick has no direction, so the digger walks on without starting a turn.
    Raise(QuarnEvent::JOYSTICK_MOVE, Engine::Vector3(0, 0, 0));
    EXPECT_FALSE(player->IsTurn());
    // The stick's y axis becomes the world's z axis: pushing it up by 1 gives a heading of z 1 and
    // x 0.
    Raise(QuarnEvent::JOYSTICK_MOVE, Engine::Vector3(0, 1, 0));
    EXPECT_TRUE(player->IsTurn());
    const Engine::Vector3 forward = player->GetTargetQuaternion() * Engine::Math::FORWARD;
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
    // Held still at one heading the turn ends and the walk goes on.
    Raise(QuarnEvent::JOYSTICK_MOVE, Engine::Vector3(-1, 0, 0));
    Play(60);
    EXPECT_FALSE(player->IsTurn());
    EXPECT_TRUE(player->IsMove());
    EXPECT_NEAR(player->GetTransform()->GetForward().x, -1.0f, 1e-4f);
    Raise(QuarnEvent::JOYSTICK_END);
    EXPECT_FALSE(player->IsMove());
    EXPECT_FALSE(player->IsTurn());
}

TEST_F(GameControllerTest, OnlyTheRunningStatusAdvancesTheWorld) {
    Raise(QuarnEvent::JOYSTICK_START);
    // Every status listed must hold the digger still although the stick is already held. START is
    // left out because it is the one that runs.
    for (QuarnGameStatus status : {QuarnGameStatus::NONE, QuarnGameStatus::LOADING, QuarnGameStatus::READY,
                                   QuarnGameStatus::WIN, QuarnGameStatus::FAIL}) {
        controller->SetGameStatus(status);
        const Engine::Vector3 before = PlayerPos();
        Play(5);
        EXPECT_EQ(PlayerPos(), before) << static_cast<int>(status);
    }
    controller->Start();
    EXPECT_TRUE(controller->IsStarted());
    const Engine::Vector3 before = PlayerPos();
    // The stick event raised before the loop still counts, so the digger moves as soon as the
    // status allows it.
    Play(5);
    EXPECT_NE(PlayerPos(), before);
}

TEST_F(GameControllerTest, DugOutHoleIsRebornThenItsViewCloses) {
    ASSERT_FALSE(controller->GetHoleScripts().empty());
    HoleScript& hole = *controller->GetHoleScripts()[0];
    const float full = hole.hp;
    // Zero points start the rebirth. Both timers are set to 0.05 s, so one update of 0.1 s runs
    // past each: the points are refilled and the closing time drops to zero or below.
    hole.hp = 0;
    hole.rebornTime = 0.05f;
    hole.closeTime = 0.05f;
    controller->Update(0.1f);
    EXPECT_EQ(hole.hp, full);
    EXPECT_LE(hole.closeTime, 0.0f);
    // A hole with points left is not touched.
    hole.rebornTime = 5.0f;
    controller->Update(0.1f);
    // The rebirth timer must not count down while the hole has points, so it keeps exactly 5.
    EXPECT_EQ(hole.rebornTime, 5.0f);
}

TEST_F(GameControllerTest, SandPilesAndGainTextFollowTheSand) {
    auto shown = [&] {
        int n = 0;
        for (int i = 0; i < Player::SAND_VIEW_COUNT; ++i) {
            n += player->GetSandView(i)->IsActiveSelf() ? 1 : 0;
        }
        return n;
    };
    struct Case {
        int sand, piles;
    };
    // The cases fit one pile for each started ten of sand, up to the twelve there are: 10 gives 1,
    // 11 gives 2, and 200 would give 20 but stays at 12.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{10, 1}, Case{11, 2}, Case{200, 12}}) {
        // No frame is played between setting the value and counting, so the piles must react to
        // the change itself.
        Game::UserData::Instance().Sand.SetValue(c.sand);
        EXPECT_EQ(shown(), c.piles) << c.sand;
    }
    Play(90); // gains must not merge with the start
    player->AddSand(5);
    // Gains 15 frames apart still merge, so three of 5 show as +15. After the 61 frames played
    // further down, the sum starts again at +5.
    Play(15);
    player->AddSand(5);
    Play(15);
    player->AddSand(5);
    EXPECT_EQ(player->GetHudText()->GetShowString(), "+15");
    Play(61);
    player->AddSand(5);
    EXPECT_EQ(player->GetHudText()->GetShowString(), "+5");
}

} // namespace
