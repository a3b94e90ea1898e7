// Buying the world on the controller with the shipped world 1: platforms and buildings paid
// for, what they open, and the camera tour after a level-up.
#include "GameTestWorld.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Shaders.h"

#include "data/lookups/ItemId.h"
#include "data/user/WorldData.h"
#include "game/buildings/BuildScript.h"
#include "game/buildings/BuildViewDefined.h"
#include "game/buildings/PlatformScript.h"
#include "game/buildings/TreasureScript.h"
#include "game/controller/PlayPools.h"
#include "game/holes/HoleScript.h"
#include "map/records/BuildData.h"
#include "map/records/PlatformData.h"
#include "map/records/TreasureData.h"

using namespace Quarn;
using Engine::Vector3;

namespace {

// One step at 60 frames a second, so 30 frames are half a second of game time.
constexpr float FRAME = 1.0f / 60.0f;

// Runs the controller on a loaded scene and moves the player by setting its position, so distances
// to platforms and foundations are exact. Tests follow a payment in the platform or building data,
// in the user's sand and in the world data.
class BuyTest : public QuarnTest::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        Engine::GameObject* label = Engine::GameObject::Create(PlatformScript::COST_ITEM_POOL);
        label->SetActive(false);
        Kernel::ScenePoolManager::Instance()->Register(PlatformScript::COST_ITEM_POOL, label);
        LoadScene();
        Play(1);
    }
    Game::UserData& User() { return Game::UserData::Instance(); }
    void StandAt(const Vector3& p) { player->GetTransform()->SetPosition(p); }
    // Exact float comparison works because the tests ask for whole-number centres such as 10 and
    // 5. Returns null when no platform has that centre, so callers check the result before relying
    // on it.
    PlatformScript* PlatformAt(float x, float z) {
        for (const auto& s : controller->GetPlatformScripts()) {
            if (s->Data()->Pos.x == x && s->Data()->Pos.z == z) {
                return s.get();
            }
        }
        return nullptr;
    }
    // Controller frames at 60 a second, the engine (tweens) stepping with them.
    void Frames(int n) { Play(n, FRAME); }
    // Labels in use are those the pool has made minus those lying free in it. A shrinking label
    // still counts until it is handed back.
    int LabelsOut() const {
        const auto* pool = Kernel::ScenePoolManager::Instance()->GetPool(PlatformScript::COST_ITEM_POOL);
        return pool->Count() - pool->FreeCount();
    }
};

TEST_F(BuyTest, PlatformLabelRisesWithinFiveUnitsAndPaymentNeedsTheInnerSquare) {
    PlatformScript* east = PlatformAt(10, 0); // price 30 sand, next to the free start area
    ASSERT_NE(east, nullptr);
    ASSERT_TRUE(east->Data()->OpenAble);
    User().AddItem(Game::ItemId::SAND, 100);
    StandAt({5.1f, 0, 0}); // 4.9 away
    Frames(1);
    EXPECT_NE(east->GetCostItem(), nullptr);
    StandAt({10, 5.0f, 0}); // height counts: 5.0 away, right above the centre
    // Half a second lets the label finish shrinking and return to the pool; after a single frame
    // it could still be out.
    Frames(30);
    EXPECT_EQ(east->GetCostItem(), nullptr);
    EXPECT_EQ(LabelsOut(), 0);
    StandAt({7.94f, 0, 0}); // 2.06 off the centre: label, no payment
    Frames(60);
    EXPECT_NE(east->GetCostItem(), nullptr);
    EXPECT_EQ(east->Data()->Cost, 0);
    StandAt({8.0f, 0, 0});
    Frames(1); // rounded to nearest, the first step already pays one
    EXPECT_EQ(east->Data()->Cost, 1);
    Frames(10);
    const int paid = east->Data()->Cost;
    StandAt({0, 0, 0}); // walking away keeps what was paid and slows the next visit
    Frames(30);
    // The amount paid must agree in three places: the platform's own data, the sand taken from the
    // user and the platform's record in the world data.
    EXPECT_EQ(east->Data()->Cost, paid);
    EXPECT_EQ(User().Sand.Value(), 100 - paid);
    EXPECT_EQ(controller->GetCurrentWorldData()->GetPlatformData(east->Data()->Index)->Cost, paid);
}

TEST_F(BuyTest, PaidPlatformOpensWakesWhatStandsOnItAndLetsTheDiggerIn) {
    PlatformScript* p = PlatformAt(10, 5); // ring 2, a small gold hole on it
    ASSERT_NE(p, nullptr);
    PlatformScript* east = PlatformAt(10, 0);
    User().AddItem(Game::ItemId::SAND, 1000);
    // With one unit left to pay, two frames are enough to open the platform, and only one sand
    // leaves the user: 1000 becomes 999.
    east->Data()->Cost = east->Data()->Config->ItemCount() - 1; // price n, n - 1 paid
    StandAt({8.0f, 0, 0});
    Frames(2);
    ASSERT_TRUE(east->Data()->Open);
    EXPECT_EQ(east->Data()->Cost, east->Data()->Config->ItemCount());
    EXPECT_EQ(User().Sand.Value(), 999);
    EXPECT_EQ(LabelsOut(), 0);
    EXPECT_TRUE(controller->GetMapData().IsPlatformOpen(east->Data()->Index));
    Vector3 inside{12.0f, 0, 0};
    EXPECT_TRUE(controller->GetMapData().WalkAble(inside));
    // The chest on it has come out.
    bool chest = false;
    for (const auto& t : controller->GetTreasureScripts()) {
        // A chest belongs to the platform that carries the same Index; holes are matched in the
        // same way below.
        if (t->Data()->Index == east->Data()->Index) {
            chest = t->GetGameObject()->IsActiveSelf();
        }
    }
    EXPECT_TRUE(chest);
    // The next platform's hole wakes when that one opens.
    EXPECT_TRUE(p->Data()->OpenAble);
    HoleScript* hole = nullptr;
    for (const auto& h : controller->GetHoleScripts()) {
        if (h->Data()->Index == p->Data()->Index) {
            hole = h.get();
        }
    }
    ASSERT_NE(hole, nullptr);
    EXPECT_FALSE(hole->Available());
    // The full price is written straight into the data, so the platform opens on the next frame
    // with the player one unit from its centre. The single frame also leaves the tile's growth
    // unfinished for the scale check below.
    p->Data()->Cost = p->Data()->Config->ItemCount();
    StandAt({10, 0, 4.0f});
    Frames(1);
    EXPECT_TRUE(p->Data()->Open);
    EXPECT_TRUE(hole->Available());
    EXPECT_TRUE(hole->GetGameObject()->IsActiveSelf());
    // The tile springs up from nothing to its size.
    EXPECT_LT(p->GetTweenScale().x, 1.0f);
    Frames(30);
    EXPECT_EQ(p->GetTweenScale(), p->Data()->Scale);
}

TEST_F(BuyTest, OpeningWhileTheLabelShrinksHandsItBackOnce) {
    PlatformScript* east = PlatformAt(10, 0);
    User().AddItem(Game::ItemId::SAND, 100);
    auto* pool = Kernel::ScenePoolManager::Instance()->GetPool(PlatformScript::COST_ITEM_POOL);
    pool->Warm(PlayPools::PRICE_LABELS); // as the world's first second does
    const int labels = pool->Count();
    StandAt({6.0f, 0, 0});
    Frames(20);
    ASSERT_NE(east->GetCostItem(), nullptr);
    StandAt({0, 0, 0});
    Frames(2); // shrinking
    ASSERT_NE(east->GetCostItem(), nullptr);
    // Paid in full from elsewhere (a saved payment, say) while the label shrinks.
    east->Data()->Cost = east->Data()->Config->ItemCount();
    StandAt({6.0f, 0, 0});
    Frames(1);
    ASSERT_TRUE(east->Data()->Open);
    Frames(30); // the shrink would have ended here
    EXPECT_EQ(pool->FreeCount(), pool->Count());
    EXPECT_EQ(pool->Count(), labels);
}

// A building of our own with a view: a foundation, three stages and a finished model.
struct OwnBuild {
    // The script is owned here and the data is shared with it, while the view is a plain pointer
    // to a component that lives on the building's game object.
    std::unique_ptr<BuildScript> script;
    BuildViewDefined* view = nullptr;
    std::shared_ptr<BuildData> data;
};

class BuildBuyTest : public BuyTest {
protected:
    OwnBuild Make(int price, int unlockLevel, int item = Game::ItemId::SAND) {
        const int id = 900 + static_cast<int>(made.size());
        EXPECT_TRUE(QuarnTest::LoadText<Game::DRBuild>(
            ownRows, fmt::format("\t{}\ttest\t{}\t{}\t{}", id, item, price, unlockLevel)));
        Engine::GameObject* obj = Engine::GameObject::Create("Build");
        OwnBuild b;
        b.view = obj->AddComponent<BuildViewDefined>();
        b.view->Base = Engine::GameObject::Create("Base", obj->GetTransform());
        b.view->Final = Engine::GameObject::Create("Final", obj->GetTransform());
        b.view->BuildingMaterial = Engine::MakeMaterial(Engine::Shaders::BUILD_DISSOLVE, {1, 1, 1, 1});
        b.view->BuildingMaterial->SetName("Building");
        b.view->BuildCompleteMaterial = Engine::MakeMaterial(Engine::Shaders::LIT, {1, 1, 1, 1});
        b.view->BuildCompleteMaterial->SetName("Palette");
        b.view->Final->AddComponent<Engine::MeshRenderer>(b.view->BuildCompleteMaterial);
        for (int i = 0; i < 3; ++i) {
            b.view->Levels.push_back(Engine::GameObject::Create("Level", obj->GetTransform()));
        }
        ScriptableBuild record;
        record.Pos = {-6, 0, 6};
        record.Base.push_back({Vector3(-7, 0, 5), Vector3(-5, 0, 7)});
        b.data = std::make_shared<BuildData>(record, b.view,
                                             ownRows.GetDataTable<Game::DRBuild>()->GetDataRow(id));
        b.data->PlatformOpen = true;
        b.script = std::make_unique<BuildScript>();
        b.script->SetContext(Services());
        b.script->SetData(b.data, obj);
        b.script->OnInit();
        made.push_back(obj);
        return b;
    }
    std::vector<bool> Stages(const OwnBuild& b) const {
        std::vector<bool> shown;
        for (const auto& level : b.view->Levels) {
            shown.push_back(level->IsActiveSelf());
        }
        return shown;
    }
    Framework::DataTableComponent ownRows;
    std::vector<Engine::GameObject*> made;
};

TEST_F(BuildBuyTest, StagesAndTheBuildUpFollowThePayment) {
    OwnBuild b = Make(100, 1);
    struct Case {
        int cost;
        std::vector<bool> stages;
        float target;
    };
    const Case cases[] = {
        {0, {false, false, false}, 0.0f},    {5, {false, false, false}, 0.145f},
        {24, {false, false, false}, 0.316f}, {25, {true, false, false}, 0.325f},
        {50, {true, true, false}, 0.55f},    {75, {true, true, true}, 0.775f},
        {99, {true, true, true}, 0.991f},
    };
    for (const Case& c : cases) {
        b.data->Cost = c.cost;
        b.script->RefreshView();
        EXPECT_EQ(Stages(b), c.stages) << c.cost;
        EXPECT_TRUE(b.view->Base->IsActiveSelf()) << c.cost;
        EXPECT_NEAR(b.script->GetShaderTargetPercent(), c.target, 1e-5f) << c.cost;
    }
    // Full payment opens the building and hides the foundation and all three stages, leaving the
    // finished model to build up to 1.
    b.data->Cost = 100;
    b.script->RefreshView();
    EXPECT_TRUE(b.data->Open);
    EXPECT_EQ(Stages(b), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(b.view->Base->IsActiveSelf());
    EXPECT_FLOAT_EQ(b.script->GetShaderTargetPercent(), 1.0f);
}

TEST_F(BuildBuyTest, TheBuildUpSweepsInAtOnePerSecondThenFadesToTheFinishedLook) {
    OwnBuild b = Make(100, 1);
    auto* renderer = b.view->Final->GetComponent<Engine::MeshRenderer>();
    // Unpaid: the effect material, this building's own copy, nothing built up yet.
    ASSERT_TRUE(renderer->GetSharedMaterial()->NameStartsWith("Building"));
    // Each building needs its own copy because the build-up value is stored on the material; a
    // shared one would show the same progress on every building using it.
    EXPECT_NE(renderer->GetSharedMaterial(), b.view->BuildingMaterial);
    EXPECT_FLOAT_EQ(renderer->GetSharedMaterial()->GetFloat("_alphaclamp", -1), 0.0f);
    EXPECT_FLOAT_EQ(b.view->BuildingMaterial->GetFloat("_alphaclamp", -1), -1.0f)
        << "the shared one is untouched";
    b.data->Cost = 100;
    b.script->RefreshView();
    ASSERT_TRUE(b.data->Open);
    for (int i = 0; i < 30; ++i) { // half a second: half built up
        b.script->UpdateLogic(FRAME);
    }
    EXPECT_NEAR(b.script->GetShaderPercent(), 0.5f, 1e-3f);
    EXPECT_NEAR(renderer->GetSharedMaterial()->GetFloat("_alphaclamp", -1), 0.5f, 1e-3f);
    // This brings the total to 90 frames, or 1.5 seconds: the build-up ended after one second and
    // the fade has run for about half a second, so the effect material is still on.
    for (int i = 0; i < 60; ++i) { // built up, the glow fading
        b.script->UpdateLogic(FRAME);
    }
    EXPECT_FLOAT_EQ(b.script->GetShaderPercent(), 1.0f);
    EXPECT_TRUE(renderer->GetSharedMaterial()->NameStartsWith("Building"));
    EXPECT_LT(renderer->GetSharedMaterial()->GetVector("_color").w, 0.6f);
    for (int i = 0; i < 40; ++i) {
        b.script->UpdateLogic(FRAME);
    }
    // The pointer must equal the original finished material, not a copy, so the effect copy is
    // really gone from the renderer.
    EXPECT_EQ(renderer->GetSharedMaterial(), b.view->BuildCompleteMaterial);
}

TEST_F(BuildBuyTest, PaymentGrowsFromNothingAtSixtyFramesAndRestartsSlowAfterLeaving) {
    OwnBuild b = Make(100000, 1);
    User().AddItem(Game::ItemId::SAND, 100000);
    StandAt({-6, 0, 4.6f}); // inside the foundation's half-unit margin
    // -1 means that nothing has been paid yet; the loop stops at the first frame that pays, or
    // after 200 frames.
    int firstPaying = -1;
    for (int i = 0; i < 200 && firstPaying < 0; ++i) {
        b.script->UpdateLogic(FRAME);
        if (b.data->Cost > 0) {
            firstPaying = i;
        }
    }
    // Steps come 1/30 s apart at first, each 5 % faster; floor(speed / 60) is 0 until the
    // speed passes 60, fifteen steps in.
    ASSERT_GT(firstPaying, 0);
    // Fifteen steps, the first 1/30 s long and each 5 % shorter, add up to about 0.36 s, or some
    // 22 frames, so the first payment must come after frame 20.
    EXPECT_GT(firstPaying, 20);
    EXPECT_EQ(b.data->Cost, 1);
    StandAt({-6, 0, 4.4f}); // out of the area: the speed falls back to rest
    b.script->UpdateLogic(FRAME);
    StandAt({-6, 0, 4.6f});
    const int cost = b.data->Cost;
    // Ten frames from rest are too few to reach a paying speed. Had the earlier speed been kept,
    // the cost would have risen here.
    for (int i = 0; i < 10; ++i) {
        b.script->UpdateLogic(FRAME);
    }
    EXPECT_EQ(b.data->Cost, cost);
    EXPECT_EQ(User().Sand.Value(), 100000 - cost);
    EXPECT_EQ(controller->GetCurrentWorldData()->GetBuildData(b.data->Index)->Cost, cost);
}

TEST_F(BuildBuyTest, PaymentTakesTheSameGameTimeAtAnyFrameRate) {
    // Three seconds on the area at 60, 30 and 20 frames a second pay the same, step for step.
    User().AddItem(Game::ItemId::SAND, 100000);
    StandAt({-6, 0, 4.6f});
    std::vector<int> paid;
    for (const int fps : {60, 30, 20}) {
        // A new building for each rate starts with nothing paid, so the three totals can be
        // compared directly.
        OwnBuild b = Make(100000, 1);
        // Three seconds are 180, 90 or 60 frames, with the step length growing to match.
        for (int frame = 0; frame < 3 * fps; ++frame) {
            b.script->UpdateLogic(1.0f / static_cast<float>(fps));
        }
        paid.push_back(b.data->Cost);
    }
    // Guards against three equal totals that are merely zero or very small.
    EXPECT_GT(paid[0], 100);
    EXPECT_EQ(paid, std::vector<int>(3, paid[0]));
}

TEST_F(BuildBuyTest, LevelLockedBuildingShowsItsLevelTakesNothingAndUnlocksOnAJumpPast) {
    OwnBuild b = Make(100, 5);
    User().AddItem(Game::ItemId::SAND, 1000);
    ASSERT_EQ(User().Level.Value(), 1);
    EXPECT_TRUE(b.script->IsLevelLocked());
    StandAt({-6, 0, 4.6f});
    // Five seconds on the payment area with ample sand, so a cost of 0 can only come from the
    // level lock.
    for (int i = 0; i < 300; ++i) {
        b.script->UpdateLogic(FRAME);
    }
    EXPECT_EQ(b.data->Cost, 0);
    EXPECT_EQ(User().Sand.Value(), 1000);
    // UnlockByLevel asks whether reaching a level unlocks this building, and asking changes
    // nothing: 7 still answers true after 5 did. An open building answers false at any level.
    EXPECT_FALSE(b.script->UnlockByLevel(4));
    EXPECT_TRUE(b.script->UnlockByLevel(5));
    EXPECT_TRUE(b.script->UnlockByLevel(7)); // a jump from 4 to 7 unlocks it too
    b.data->Open = true;
    EXPECT_FALSE(b.script->UnlockByLevel(7));
}

TEST_F(BuyTest, LevelUpToursTheBuildingsItUnlocksInListOrderThenReturns) {
    // World 1's upgrade shop and bridge need level 2; only the shop stands on open ground.
    std::vector<BuildScript*> unlocked;
    for (const auto& b : controller->GetBuildScripts()) {
        if (b->UnlockByLevel(2) && !b->UnlockByLevel(1)) {
            unlocked.push_back(b.get());
        }
    }
    ASSERT_EQ(unlocked.size(), 1u);
    StandAt({0, 0, 0});
    User().Level.SetValue(2);
    EXPECT_EQ(controller->GetGameStatus(), QuarnGameStatus::FOCUS_TO_BUILD);
    ASSERT_EQ(controller->GetTour().GetUnlockBuilds().size(), 1u);
    EXPECT_EQ(controller->GetTour().GetUnlockBuilds()[0], unlocked[0]);
    std::vector<QuarnGameStatus> seen{controller->GetGameStatus()};
    for (int i = 0; i < 600 && controller->GetGameStatus() != QuarnGameStatus::START; ++i) {
        Frames(1);
        if (seen.back() != controller->GetGameStatus()) {
            seen.push_back(controller->GetGameStatus());
        }
    }
    EXPECT_EQ(seen, (std::vector<QuarnGameStatus>{QuarnGameStatus::FOCUS_TO_BUILD,
                                                  QuarnGameStatus::FOCUS_TO_BUILD_COMPLETE,
                                                  QuarnGameStatus::FOCUS_TO_PLAYER, QuarnGameStatus::START}));
    EXPECT_FALSE(unlocked[0]->IsLevelLocked());
    // The next level unlocks nothing new on open ground: the camera stays with the player.
    User().Level.SetValue(3);
    EXPECT_EQ(controller->GetGameStatus(), QuarnGameStatus::START);
}

TEST_F(BuyTest, FocusTravelTakesOneAndAHalfSecondsOrGoesAtCameraSpeed) {
    struct Case {
        float distance;
        float seconds;
    };
    for (const Case c : {Case{6, 0.75f}, Case{30, 1.5f}}) {
        StandAt({0, 0, 0});
        controller->LateUpdate(FRAME);
        controller->GetTour().TestFocusPoint({0, 0, 0});
        controller->Update(0.5f); // arrives at once (already there), holds
        controller->Update(1.0f);
        controller->Update(10.0f);
        ASSERT_EQ(controller->GetGameStatus(), QuarnGameStatus::START);
        controller->GetTour().TestFocusPoint({c.distance, 0, 0});
        int frames = 0;
        while (controller->GetGameStatus() == QuarnGameStatus::FOCUS_TO_POINT && frames < 1000) {
            controller->Update(0.01f);
            ++frames;
        }
        EXPECT_NEAR(frames * 0.01f, c.seconds, 0.011f) << c.distance;
        EXPECT_EQ(controller->GetGameStatus(), QuarnGameStatus::FOCUS_TO_BUILD_COMPLETE);
        controller->Update(1.0f);
        while (controller->GetGameStatus() != QuarnGameStatus::START && frames < 2000) {
            controller->Update(0.01f);
            ++frames;
        }
    }
}

} // namespace
