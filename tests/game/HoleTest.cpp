#include "DropsFixture.h"
#include "GameTestWorld.h"

#include "app/GameComponents.h"
#include "framework/assets/EngineComponents.h"
#include "framework/assets/ObjectTreeReader.h"
#include "framework/resource/ResourceComponent.h"

#include "data/lookups/ItemId.h"
#include "data/settings/GlobalSetting.h"
#include "data/user/WorldData.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/holes/HoleAtlasView.h"
#include "game/holes/HoleScript.h"
#include "game/holes/PuffBurst.h"
#include "map/records/HoleData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <set>

using namespace Quarn;

namespace {

// A hole of a made-up row with a family-1 view of the template's shape: the rock and leaf
// quads and the opening node.
class HoleTest : public QuarnTest::GameWorldTest {
protected:
    struct Made {
        std::unique_ptr<HoleScript> script;
        HoleAtlasView* view = nullptr;
    };

    // A hole of row `row` ("Hp\tExp\tRebornTime\tDropItem\tCompleteDropItem\tFirstDrop") at `pos`.
    Made MakeHole(const std::string& row, const Engine::Vector3& pos = {0, 0, 0}, bool open = true,
                  float scale = 1.0f) {
        const int id = 900 + static_cast<int>(made.size());
        EXPECT_TRUE(QuarnTest::LoadText<Game::DRHole>(ownRows, "\t" + std::to_string(id) +
                                                                   "\ttest\tHoleSmall\t" + row));
        Engine::GameObject* obj = Engine::GameObject::Create("Hole");
        obj->GetTransform()->SetPosition(pos);
        obj->GetTransform()->SetLocalScale(Engine::Vector3(scale));
        auto* view = obj->AddComponent<HoleAtlasView>();
        for (const char* name : {"Rock", "Leaf"}) {
            Engine::GameObject* layer = Engine::GameObject::Create(name, obj->GetTransform());
            layer->AddComponent<Engine::MeshRenderer>();
            (std::string(name) == "Rock" ? view->Rock : view->Leaf) = layer;
        }
        view->HoleScale = Engine::GameObject::Create("HoleScale", obj->GetTransform());
        ScriptableHole record;
        record.Pos = pos;
        record.ConfigId = id;
        auto data = std::make_shared<HoleData>(record, ownRows.GetDataTable<Game::DRHole>()->GetDataRow(id));
        data->PlatformOpen = open;
        Made m;
        m.script = std::make_unique<HoleScript>();
        m.script->SetContext(Services());
        m.script->SetData(data, obj);
        m.script->OnInit();
        m.view = view;
        made.push_back(obj);
        return m;
    }
    static Engine::Vector4 Offset(Engine::GameObject* layer) {
        return layer->GetComponent<Engine::MeshRenderer>()->GetPropertyBlock().GetVector(
            HoleAtlasView::UV_OFFSET);
    }
    // Runs frames of the engine (tweens) and ticks the hole with them.
    void Tick(HoleScript& hole, float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            Step(1, dt);
            hole.UpdateLogic(dt);
        }
    }

    // Holds the rows MakeHole writes. As a fixture member it outlives the holes that live in a
    // test body and were built from these rows.
    Framework::DataTableComponent ownRows;
    // Used for its size, which numbers the rows; the pointers do not own the objects.
    std::vector<Engine::GameObject*> made;
};

TEST_F(HoleTest, StrokesThrowTheDugShareOfEveryDropEntry) {
    struct Case {
        const char* row;
        std::vector<float> strokes;
        std::vector<Quarn::HoleScript::ThrownCounts> thrownAfter; // running totals by item
    };
    const Case cases[] = {
        // round(0.9 x 10) = 9, then the stroke past zero clamps to everything.
        {"10\t1\t5\t2,10\t\t", {3, 3, 3, 3}, {{{2, 3}}, {{2, 6}}, {{2, 9}}, {{2, 10}}}},
        // 0.3 rounds to nothing yet, 1.5 rounds to the even 2.
        {"10\t1\t5\t2,3\t\t",
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {{}, {{2, 1}}, {{2, 1}}, {{2, 1}}, {{2, 2}}, {{2, 2}}, {{2, 2}}, {{2, 2}}, {{2, 3}}, {{2, 3}}}},
        // A gold-shovel stroke from 2 to -98 throws the rest at once.
        {"10\t1\t5\t1,4|2,10\t\t", {8, 100}, {{{1, 3}, {2, 8}}, {{1, 4}, {2, 10}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Made hole = MakeHole(c.row);
        for (size_t i = 0; i < c.strokes.size(); ++i) {
            hole.script->OnDig(c.strokes[i]);
            EXPECT_EQ(hole.script->GetDropItemCount(), c.thrownAfter[i]) << "stroke " << i;
        }
        EXPECT_LE(hole.script->hp, 0.0f);
    }
}

TEST_F(HoleTest, GradualDropsComeInOwedAmountsWithTheEntryTotal) {
    Made hole = MakeHole("10\t1\t5\t1,2|2,3\t\t");
    EXPECT_EQ(hole.script->TakeGradualDrops(0.5f), (std::vector<DropPackage>{{1, 1, 2}, {2, 2, 3}}));
    EXPECT_TRUE(hole.script->TakeGradualDrops(0.5f).empty());
    EXPECT_EQ(hole.script->TakeGradualDrops(1.0f), (std::vector<DropPackage>{{1, 1, 2}, {2, 1, 3}}));
}

// Follows one hole through its whole life: 4 points, 7 exp, 5 s of rest. The close delay and the
// rest both start at the last stroke, so the hole closes from 0.5 s, is hidden by 2.5 s and comes
// back at 5 s. The ticks below add up to 0.45, 0.55, 2.65, 5.05 and 7.15 s, each landing just past
// or just before one of these moments.
TEST_F(HoleTest, DugOutHoleGivesExpClosesAndIsRebornFresh) {
    Made hole = MakeHole("4\t7\t5\t2,4\t1,1\t");
    Step(1); // the view's start step
    const int expBefore = Game::UserData::Instance().Exp.Value();
    hole.script->OnDig(2);
    // Exp is paid for digging the hole out, not for single strokes, so half the points bring none.
    EXPECT_EQ(Game::UserData::Instance().Exp.Value(), expBefore);
    // Two of four points are gone, so the opening stands at half its size.
    EXPECT_EQ(hole.view->HoleScale->GetTransform()->GetLocalScale(), Engine::Vector3(0.5f));
    // A stroke of 3 on the 2 points left takes hp to -1. Checks for a dug-out hole therefore have
    // to ask for zero or less, never for exactly zero.
    hole.script->OnDig(3);
    EXPECT_EQ(Game::UserData::Instance().Exp.Value(), expBefore + 7);
    EXPECT_FLOAT_EQ(hole.script->closeTime, 0.5f);
    EXPECT_FLOAT_EQ(hole.script->rebornTime, 5.0f);
    EXPECT_FALSE(hole.script->Available());

    Engine::GameObject* obj = hole.script->GetGameObject();
    Tick(*hole.script, 0.45f);
    // At 0.45 s the delay of 0.5 s still runs, so no shrinking tween may exist yet.
    EXPECT_FALSE(Engine::Tweens::IsTweening(obj->GetTransform()));
    Tick(*hole.script, 0.1f); // the close starts: two seconds of shrinking, then hidden
    // Starting to close must not hide the object at once, or the shrinking would never be seen.
    EXPECT_TRUE(obj->IsActiveSelf());
    Tick(*hole.script, 2.1f);
    EXPECT_FALSE(obj->IsActiveSelf());
    // Being hidden is not being reborn: the hole stays dug out until its rest is over.
    EXPECT_LE(hole.script->hp, 0.0f);

    Tick(*hole.script, 2.4f); // five seconds after the last stroke
    // Rebirth takes hp back to the full 4 rather than adding to the -1 left by the last stroke,
    // and forgets the thrown drops, so the next dig throws them from the start.
    EXPECT_EQ(hole.script->hp, 4.0f);
    EXPECT_TRUE(hole.script->GetDropItemCount().empty());
    EXPECT_TRUE(obj->IsActiveSelf());
    // The leaf layer is back on its first frame, the one ViewFramesFollowTheDugFraction expects
    // for 0.
    EXPECT_EQ(Offset(hole.view->Leaf.Get()), Engine::Vector4(0, 0.75f, 0, 0));
    Tick(*hole.script, 2.1f);
    // Growing back takes about as long as shrinking did, so the scale is checked only after a
    // further 2.1 s.
    EXPECT_EQ(obj->GetTransform()->GetLocalScale(), Engine::Vector3(1.0f));
    // A fresh hole neither heals nor counts down.
    hole.script->rebornTime = 3;
    // The value 3 written above would drop to 2 in this second if an undug hole still counted
    // down.
    Tick(*hole.script, 1.0f);
    EXPECT_EQ(hole.script->rebornTime, 3.0f);
}

// With a rest of 0 the hole is dug out by its single point and reborn on the next tick, long
// before the 0.5 s close delay ends. The delay is left over at that moment and must not close the
// fresh hole later.
TEST_F(HoleTest, ZeroRestIsRebornOnTheNextTickAndNeverCloses) {
    Made hole = MakeHole("1\t1\t0\t\t\t");
    Step(1);
    hole.script->OnDig(1);
    Tick(*hole.script, 0.05f);
    EXPECT_EQ(hole.script->hp, 1.0f);
    EXPECT_GT(hole.script->closeTime, 0.0f); // pending, but a fresh hole does not tick
    // Three seconds would be enough for the leftover 0.5 s delay plus the two seconds of
    // shrinking, so a hole that still closed would be hidden by now.
    Tick(*hole.script, 3.0f);
    EXPECT_TRUE(hole.script->GetGameObject()->IsActiveSelf());
}

// Here the rest of 1 s ends in the middle of the shrinking, which would otherwise run from 0.5 s
// to 2.5 s. Rebirth has to win over the running close: its end must neither hide the hole nor
// leave it at a wrong size.
TEST_F(HoleTest, RebornWhileClosingStaysVisibleAtItsLayoutScale) {
    Made hole = MakeHole("1\t1\t1\t\t\t", {0, 0, 0}, true, 1.2f);
    Step(1);
    hole.script->OnDig(1);
    Tick(*hole.script, 1.5f); // closing since 0.5 s, reborn at 1 s
    EXPECT_EQ(hole.script->hp, 1.0f);
    // This passes the 2.5 s at which the interrupted close would have hidden the hole. The layout
    // scale of 1.2 in the next check shows that growing ends at the size the hole was placed with,
    // not at 1.
    Tick(*hole.script, 3.0f);
    EXPECT_TRUE(hole.script->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(hole.script->GetGameObject()->GetTransform()->GetLocalScale(), Engine::Vector3(1.2f));
}

// Places a character around a hole and asks ContactWithPlayer, whose last argument is a squared
// distance: 4.0 means a reach of 2. The limit itself still counts, while 2.001 squared is about
// 4.004 and fails. The facing limit lies somewhere between 70 and 80 degrees.
TEST_F(HoleTest, ContactNeedsReachFacingAndAnOpenUndugHole) {
    const float deg = 3.14159265f / 180.0f;
    struct Case {
        const char* what;
        float distance;
        float facingAwayDeg;
        bool open;
        bool dugOut;
        bool hits;
    };
    // At distance 0 there is no direction to the hole to compare the facing with, and the expected
    // answer is no contact.
    const Case cases[] = {
        {"exactly at reach, facing", 2.0f, 0, true, false, true},
        {"just beyond reach", 2.001f, 0, true, false, false},
        {"70 degrees off", 1.0f, 70, true, false, true},
        {"80 degrees off", 1.0f, 80, true, false, false},
        {"behind", 1.0f, 180, true, false, false},
        {"on a closed platform", 1.0f, 0, false, false, false},
        {"dug out", 1.0f, 0, true, true, false},
        {"standing on it", 0.0f, 0, true, false, false},
    };
    Engine::GameObject* character = Engine::GameObject::Create("Character");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Made hole = MakeHole("5\t1\t5\t\t\t", {3, 0, 1}, c.open);
        // Writing hp directly makes the hole dug out without paying exp or starting to close, so
        // this case differs from a hit in hp alone.
        if (c.dugOut) {
            hole.script->hp = 0;
        }
        // The character stands west of the hole; forward is east turned away by the angle.
        character->GetTransform()->SetPosition({3 - c.distance, 0, 1});
        // The facing is handed over as a vector and the transform is never turned, so the angle
        // acts through `forward` only. At 0 degrees it is (1, 0, 0), straight towards the hole.
        const float a = c.facingAwayDeg * deg;
        const Engine::Vector3 forward(std::cos(a), 0, std::sin(a));
        EXPECT_EQ(hole.script->ContactWithPlayer(character->GetTransform(), forward, 4.0f), c.hits);
    }
}

TEST_F(HoleTest, ViewFramesFollowTheDugFraction) {
    struct Case {
        float value;
        Engine::Vector2 rock1, leaf1, rock2, leaf2;
    };
    const Case cases[] = {
        {0.0f, {0, 0.25f}, {0, 0.75f}, {0.25f, 0}, {0, 0.5f}},
        {0.1999f, {0, 0.25f}, {0, 0.75f}, {0.25f, 0}, {0, 0.5f}},
        {0.2f, {0, 0.25f}, {0.25f, 0.75f}, {0.25f, 0}, {0.25f, 0.5f}},
        {0.5f, {0.25f, 0.25f}, {0.5f, 0.75f}, {0.5f, 0}, {0.5f, 0.5f}},
        {0.6f, {0.5f, 0.25f}, {0.75f, 0.75f}, {0.75f, 0}, {0.75f, 0.5f}},
        {0.99f, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.75f, 0.25f}, {0.75f, 0.5f}},
        {1.0f, {0, 0}, {0.75f, 0.75f}, {0, 0}, {0.75f, 0.5f}},
    };
    auto layer = [](Engine::GameObject* parent, const char* name) {
        Engine::GameObject* g = Engine::GameObject::Create(name, parent->GetTransform());
        g->AddComponent<Engine::MeshRenderer>();
        return g;
    };
    Engine::GameObject* obj1 = Engine::GameObject::Create("Hole1");
    auto* view1 = obj1->AddComponent<HoleAtlasView>();
    Engine::GameObject* obj2 = Engine::GameObject::Create("Hole2");
    auto* view2 = obj2->AddComponent<HoleAtlasView>();
    view2->family = 2;
    for (auto [obj, view] : {std::pair<Engine::GameObject*, HoleAtlasView*>{obj1, view1}, {obj2, view2}}) {
        view->Rock = layer(obj, "Rock");
        view->Leaf = layer(obj, "Leaf");
        view->HoleScale = Engine::GameObject::Create("HoleScale", obj->GetTransform());
    }
    Step(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        view1->SetPercent(c.value);
        view2->SetPercent(c.value);
        EXPECT_EQ(Offset(view1->Rock.Get()), Engine::Vector4(c.rock1, 0, 0));
        EXPECT_EQ(Offset(view1->Leaf.Get()), Engine::Vector4(c.leaf1, 0, 0));
        EXPECT_EQ(Offset(view2->Rock.Get()), Engine::Vector4(c.rock2, 0, 0));
        EXPECT_EQ(Offset(view2->Leaf.Get()), Engine::Vector4(c.leaf2, 0, 0));
        EXPECT_EQ(view1->HoleScale->GetTransform()->GetLocalScale(), Engine::Vector3(c.value));
    }
    // Each hole keeps its own frame on shared materials.
    EXPECT_NE(Offset(view1->Rock.Get()), Offset(view2->Leaf.Get()));
    // A template naming a family that does not exist shows family 1 rather than reading past
    // the tables.
    view2->family = 3;
    view2->SetPercent(0.5f);
    EXPECT_EQ(Offset(view2->Rock.Get()), Engine::Vector4(cases[3].rock1, 0, 0));
}

// Odds of 0 must never give a power-up and odds of 100.1 must give one for each seed tried. Item
// id 0 stands for no power-up, in which case the direction is left unchecked.
TEST_F(HoleTest, PowerUpRollFollowsTheOdds) {
    struct Case {
        float gold, silver, bag;
        int32_t expected;
    };
    const Case cases[] = {{0, 0, 0, 0}, {100.1f, 0, 0, 101}, {0, 100.1f, 0, 102}, {0, 0, 100.1f, 103}};
    for (const Case& c : cases) {
        Game::GlobalSettingValues setting;
        setting.GoldShovelOdds = c.gold;
        setting.SilverShovelOdds = c.silver;
        setting.GoldBagOdds = c.bag;
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            // A fixed seed before each roll makes a failure repeatable; the message names the
            // seed.
            Engine::Random::InitState(seed);
            const HoleScript::PowerUp roll = HoleScript::RollPowerUp(setting);
            EXPECT_EQ(roll.itemId, c.expected) << "seed " << seed;
            if (roll.itemId != 0) {
                EXPECT_GE(roll.radian, 0.0f);
                // The angle covers one full turn in radians, 2 pi being about 6.2831855, with both
                // ends allowed.
                EXPECT_LE(roll.radian, 6.2831855f);
            }
        }
    }
    // All three rolled: each of them comes up.
    Game::GlobalSettingValues all;
    // When several odds succeed together a roll still returns a single item, so the test collects
    // the results of 50 seeds and expects to meet each of the three, and never 0.
    all.GoldShovelOdds = all.SilverShovelOdds = all.GoldBagOdds = 100.1f;
    std::set<int32_t> seen;
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        Engine::Random::InitState(seed);
        seen.insert(HoleScript::RollPowerUp(all).itemId);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{101, 102, 103}));
}

// The controller's dig services on world 1, with the digger and a worker next to open holes.
class HoleDigTest : public QuarnTest::GameWorldTest {
protected:
    // Loads the scene and plays a frame before collecting the holes that can be dug, since
    // Available depends on hp and on the platform being open.
    void SetUp() override {
        GameWorldTest::SetUp();
        LoadScene();
        Play(1);
        for (const auto& h : controller->GetHoleScripts()) {
            if (h->Available()) {
                open.push_back(h.get());
            }
        }
        // Two are needed because NearestHoleSkipsDugOutAndClosedHoles digs one out and still
        // expects to find another. A failed ASSERT in SetUp keeps the test body from running, so
        // open[0] is never read from an empty list.
        ASSERT_GE(open.size(), 2u);
        Engine::GameObject* w = Engine::GameObject::Create("Worker");
        worker = w->AddComponent<BaseCharacter>();
        worker->CharacterType = CharacterType::AI;
        // A squared distance: the worker reaches about 1.73 units.
        worker->DigDistanceSqr = 3;
        Play(1);
    }
    // Puts `who` `distance` south of `hole`, facing it.
    static void StandSouthOf(BaseCharacter* who, HoleScript* hole, float distance) {
        // Facing is set together with the position because being close is not enough for contact;
        // a digger looking elsewhere would miss the hole.
        const Engine::Vector3 at = hole->GetGameObject()->GetTransform()->GetPosition();
        who->CacheTransform()->SetPosition(at - Engine::Vector3(0, 0, distance));
        who->CacheTransform()->SetForward({0, 0, 1});
    }

    // Borrowed from the controller's list of hole scripts.
    std::vector<HoleScript*> open;
    BaseCharacter* worker = nullptr;
};

TEST_F(HoleDigTest, ShovelsWidenAndStrengthenOnlyThePlayer) {
    HoleScript* hole = open[0];
    const float full = hole->hp;
    player->Atk = 1;
    worker->Atk = 1;
    StandSouthOf(player, hole, 1.5f);
    EXPECT_TRUE(controller->GetDigging().CanDigHole(player));
    controller->GetDigging().Dig(player);
    EXPECT_EQ(hole->hp, full - 1);

    // Twice the distance with the silver shovel, for the player alone.
    StandSouthOf(player, hole, 3.0f);
    StandSouthOf(worker, hole, 3.0f);
    EXPECT_FALSE(controller->GetDigging().CanDigHole(player));
    controller->GetDigging().StartShovel(Game::ItemId::SILVER_SHOVEL, 10);
    EXPECT_EQ(controller->GetDigging().ShovelDistanceScale(), 4.0f);
    EXPECT_TRUE(controller->GetDigging().CanDigHole(player));
    EXPECT_FALSE(controller->GetDigging().CanDigHole(worker));

    // A hundredfold stroke with the gold shovel; the worker still strikes with its own Atk.
    controller->GetDigging().StartShovel(Game::ItemId::GOLD_SHOVEL, 10);
    EXPECT_EQ(controller->GetDigging().ShovelDistanceScale(), 1.0f);
    StandSouthOf(worker, hole, 1.0f);
    controller->GetDigging().Dig(worker);
    EXPECT_EQ(hole->hp, full - 2);
    StandSouthOf(player, hole, 1.0f);
    const int expBefore = Game::UserData::Instance().Exp.Value();
    controller->GetDigging().Dig(player);
    EXPECT_LE(hole->hp, 0.0f);
    EXPECT_EQ(Game::UserData::Instance().Exp.Value(), expBefore + hole->Data()->Config->Exp());
    EXPECT_FALSE(controller->GetDigging().CanDigHole(player));
}

TEST_F(HoleDigTest, NearestHoleSkipsDugOutAndClosedHoles) {
    HoleScript* target = open[0];
    const Engine::Vector3 at = target->GetGameObject()->GetTransform()->GetPosition();
    EXPECT_EQ(controller->GetDigging().GetNearestHole(at, 0.01f), target);
    EXPECT_EQ(controller->GetDigging().GetNearestHole(at, 0.0f), nullptr); // strictly closer than the radius
    target->hp = 0;
    EXPECT_EQ(controller->GetDigging().GetNearestHole(at, 0.01f), nullptr);
    for (const auto& h : controller->GetHoleScripts()) {
        if (!h->Data()->PlatformOpen) {
            EXPECT_EQ(controller->GetDigging().GetNearestHole(
                          h->GetGameObject()->GetTransform()->GetPosition(), 0.01f),
                      nullptr);
        }
    }
    // A wide radius finds only open, undug holes.
    for (int i = 0; i < 20; ++i) {
        HoleScript* h = controller->GetDigging().GetNearestHole(at, 10000.0f);
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(h->Available());
        EXPECT_NE(h, target);
    }
}

// World 1 with the real digger and hole templates.
class HoleWalkTest : public QuarnTest::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        Framework::RegisterEngineComponents(registry);
        Game::GameComponents::RegisterAll(registry);
        resource = Engine::GameObject::Create("Resource")->AddComponent<Framework::ResourceComponent>();
        resource->SetAssetRoot(std::string(QUARN_SOURCE_DIR) + "/assets");
        // The hole pools clone the shipped templates; the rest stay bare.
        Kernel::ScenePoolManager::DestroyInstance();
        for (const char* name : {"HoleSmall", "HoleBig", "HoleSmall2", "HoleBig2"}) {
            Engine::GameObject* prototype = Read("SceneTemplate/" + std::string(name));
            ASSERT_NE(prototype, nullptr) << name;
            // Prototypes stay inactive so that they take no part in the scene themselves; clones
            // are made from them.
            prototype->SetActive(false);
            Kernel::ScenePoolManager::Instance()->Register(name, prototype);
        }
        for (const char* name : {"Treasure_box", "AutoQuarry", "Shop", "Level_up", "Bridge", "Wharf", "Boat",
                                 "Storage", "Tree", "Tree_02", "Tree_03", "Bush", "Bush_02", "Rock_01"}) {
            Engine::GameObject* prototype = Engine::GameObject::Create(name);
            prototype->SetActive(false);
            Kernel::ScenePoolManager::Instance()->Register(name, prototype);
        }
        Engine::GameObject* digger = Read("SceneTemplate/Man");
        ASSERT_NE(digger, nullptr);
        // The base fixture's digger goes before the new one takes its place and its name, leaving
        // a single "Man" for the scene.
        Engine::GameObject::Destroy(man);
        man = Engine::GameObject::Instantiate(digger);
        man->SetName("Man");
        man->SetActive(true);
        Engine::GameObject::Destroy(digger);
        Play(1);
        LoadScene();
        Play(1);
    }
    // The root of a shipped template, or null.
    Engine::GameObject* Read(const std::string& name) {
        const std::string path = std::string(QUARN_SOURCE_DIR) + "/assets/Game/" + name + ".prefab";
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration. A file that
        // cannot be opened leaves `bytes` empty, and the reader decides what to make of that.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto result = Framework::ObjectTreeReader(registry, resource)
                          .ReadTemplate("Assets/Game/" + name + ".prefab", bytes);
        EXPECT_TRUE(result.Ok()) << result.error;
        // A failed read has already been reported above. Null then stops SetUp at the caller's
        // ASSERT_NE, before anything is done with the template.
        return result.Ok() && !result.roots.empty() ? result.roots[0] : nullptr;
    }

    Framework::ComponentRegistry registry;
    Framework::ResourceComponent* resource = nullptr;
};

TEST_F(HoleWalkTest, WalkingUpToAHoleDigsItWithEveryStroke) {
    // The nearest open hole to the start point.
    HoleScript* hole = nullptr;
    for (const auto& h : controller->GetHoleScripts()) {
        const Engine::Vector3 p = h->GetGameObject()->GetTransform()->GetPosition();
        if (h->Available() &&
            (!hole || glm::length(p) < glm::length(hole->GetGameObject()->GetTransform()->GetPosition()))) {
            hole = h.get();
        }
    }
    ASSERT_NE(hole, nullptr);
    ASSERT_NE(dynamic_cast<HoleAtlasView*>(hole->GetView()), nullptr);
    const float full = hole->hp;
    const Engine::Vector3 target = hole->GetGameObject()->GetTransform()->GetPosition();
    const Engine::Vector3 toHole = glm::normalize(target - player->CacheTransform()->GetPosition());
    Raise(QuarnEvent::JOYSTICK_START);
    Raise(QuarnEvent::JOYSTICK_MOVE, Engine::Vector3(toHole.x, toHole.z, 0.0f));
    int frames = 0;
    while (!player->IsDigging && frames < 300) {
        Play(1);
        ++frames;
    }
    ASSERT_TRUE(player->IsDigging) << "no dig within " << frames << " frames";
    Raise(QuarnEvent::JOYSTICK_END);
    Play(90); // three seconds of strokes
    EXPECT_LT(hole->hp, full);
    auto* view = static_cast<HoleAtlasView*>(hole->GetView());
    EXPECT_GT(view->HoleScale->GetTransform()->GetLocalScale().x, 0.0f);
    // Keeps digging until the hole is dug out, then the cycle stops by itself.
    Play(600);
    EXPECT_LE(hole->hp, 0.0f);
    EXPECT_FALSE(hole->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(player->IsDigging);
}

// Holes throwing real drop entities through the entity manager.
class HoleDropsTest : public QuarnTest::DropsTest {
protected:
    void SetUp() override {
        DropsTest::SetUp();
        setting = Engine::GameObject::Create("Settings")->AddComponent<Game::GlobalSetting>();
        setting->GoldShovelOdds = setting->SilverShovelOdds = setting->GoldBagOdds = 0;
        for (const auto& h : controller->GetHoleScripts()) {
            if (h->Available() && h->Data()->Config->Id() == 1) {
                hole = h.get();
                break;
            }
        }
        ASSERT_NE(hole, nullptr);
    }
    // One stroke, then two frames for the first shows of a template to finish loading.
    void Dig(float atk) {
        hole->OnDig(atk);
        Step(2, DT);
    }
    // A hole of world 1 with a first reward.
    HoleScript* TreasureHole() const {
        for (const auto& h : controller->GetHoleScripts()) {
            if (!h->Data()->Config->FirstDrop().empty()) {
                return h.get();
            }
        }
        return nullptr;
    }
    // Pieces of `itemId` in the money drops shown so far.
    int Thrown(int itemId) const {
        int n = 0;
        for (Quarn::DropMoney* d : MoneyDrops()) {
            n += d->GetDropData().ItemId == itemId ? d->GetDropData().ItemCount : 0;
        }
        return n;
    }

    Game::GlobalSetting* setting = nullptr;
    HoleScript* hole = nullptr;
};

// The shares follow the points dug out of 6: 1 gives 1 sand, 3 give 3, 6 give 6. Counts are
// running totals, as the drops thrown earlier still lie there.
TEST_F(HoleDropsTest, StrokesThrowTheirShareAndTheDigOutTheRest) {
    // Row 1: 6 points, sand 6 while digging, then gold 1 and sand 3.
    Dig(1);
    EXPECT_EQ(Thrown(Game::ItemId::SAND), 1);
    Dig(2);
    EXPECT_EQ(Thrown(Game::ItemId::SAND), 3);
    EXPECT_EQ(Thrown(Game::ItemId::GOLD), 0);
    Dig(3);
    // The sand from the gradual entry and the sand for finishing the hole add up; neither replaces
    // the other.
    EXPECT_EQ(Thrown(Game::ItemId::SAND), 6 + 3);
    EXPECT_EQ(Thrown(Game::ItemId::GOLD), 1);
    EXPECT_TRUE(ItemDrops().empty());
    // They start just above the hole.
    const Engine::Vector3 at = hole->GetGameObject()->GetTransform()->GetPosition();
    for (Quarn::DropMoney* d : MoneyDrops()) {
        EXPECT_NEAR(d->GetDropData().Position().y, at.y + 0.6f, 1e-5f);
        EXPECT_NEAR(d->GetDropData().Position().x, at.x, 1e-5f);
    }
}

// The first reward is recorded in the world save only once every pack of it reached the
// digger: packs still on the ground when the game closes (or the world changes) come again.
TEST_F(HoleDropsTest, FirstDropIsRecordedWhenCreditedAndOncePerHoleAcrossARestart) {
    Engine::GameObject* light = Engine::GameObject::Create(HoleScript::TREASURE_LIGHT_POOL);
    light->SetActive(false);
    Kernel::ScenePoolManager::Instance()->Register(HoleScript::TREASURE_LIGHT_POOL, light);
    HoleScript* first = TreasureHole();
    ASSERT_NE(first, nullptr);
    const int key = first->Data()->GetUid();
    const int treasure = first->Data()->Config->FirstDrop()[0].itemId;
    EXPECT_FALSE(first->HasTreasureLight()); // its platform is still closed
    first->OnPlatformOpen();
    EXPECT_TRUE(first->HasTreasureLight());

    // Thrown, then the world changes before the digger gets there: nothing is recorded.
    first->OnDig(first->hp);
    Step(2, DT);
    EXPECT_FALSE(first->HasTreasureLight());
    EXPECT_TRUE(controller->GetDrops().IsFirstDropPending(key));
    EXPECT_FALSE(controller->GetCurrentWorldData()->GetHoleFirstDropped(key));
    controller->LoadWorld(1, 1);
    Step(2, DT);
    EXPECT_TRUE(MoneyDrops().empty());
    EXPECT_FALSE(controller->GetCurrentWorldData()->GetHoleFirstDropped(key));
    EXPECT_LT(Game::UserData::Instance().Treasures.IndexOf(treasure), 0);

    // Thrown again after the hole grows back, and this time picked up.
    HoleScript* hole = TreasureHole();
    ASSERT_NE(hole, nullptr);
    hole->OnPlatformOpen();
    hole->OnDig(hole->hp);
    Step(2, DT);
    ASSERT_FALSE(MoneyDrops().empty());
    player->GetTransform()->SetPosition(hole->GetGameObject()->GetTransform()->GetPosition());
    player->SuckDistanceSqr = 400.0f;
    StepUntilNoDrops(1200);
    EXPECT_FALSE(controller->GetDrops().IsFirstDropPending(key));
    EXPECT_TRUE(controller->GetCurrentWorldData()->GetHoleFirstDropped(key));
    EXPECT_GE(Game::UserData::Instance().Treasures.IndexOf(treasure), 0);
    EXPECT_FALSE(Game::UserData::Instance().GetWorldData(2).GetHoleFirstDropped(key));
    Game::UserData::Instance().FlushAll(); // the game quits: its saves are written

    // A new run reads the world file again: the hole grows back without its light.
    Game::QuarnContext::DestroyInstance();
    Game::UserData::ResetInstance();
    Game::QuarnContext::Instance()->Init();
    controller = Game::QuarnContext::Instance()->GameController();
    controller->SetDataTables(&tables);
    LoadScene();
    hole = TreasureHole();
    ASSERT_NE(hole, nullptr);
    EXPECT_TRUE(controller->GetCurrentWorldData()->GetHoleFirstDropped(key));
    hole->OnPlatformOpen();
    EXPECT_FALSE(hole->HasTreasureLight());
    hole->OnDig(hole->hp); // dug out again: nothing thrown or recorded twice
    EXPECT_FALSE(controller->GetDrops().IsFirstDropPending(key));
    EXPECT_EQ(controller->GetCurrentWorldData()->holeFirstDropped.Count(), 1);
}

// A run killed while a first reward's packs came in leaves part of it credited in the user's save
// and nothing recorded in the world's: the next run throws only the rest, so that every piece of
// the reward arrives once, and a reward credited whole is recorded without a throw.
TEST_F(HoleDropsTest, AFirstRewardPartlyCreditedBeforeAKillIsThrownOnlyForTheRest) {
    struct Case {
        int gold, cup;             // credited before the kill
        int thrownGold, thrownCup; // thrown when the hole is dug out next
    };
    const Case cases[] = {{0, 0, 30, 1}, {12, 1, 18, 0}, {30, 0, 0, 1}, {30, 1, 0, 0}};
    for (const Case& c : cases) {
        // The killed run's last save: a fresh user and world but for the packs it credited.
        Game::QuarnContext::DestroyInstance();
        Game::UserData::ResetInstance(); // what the writer still held is written
        for (const char* file : {"user.data", "world1.data"}) {
            std::filesystem::remove(std::filesystem::path(Kernel::StorageSettings::DataFolder()) / file);
        }
        Game::UserData& user = Game::UserData::Instance();
        user.Init();
        Game::QuarnContext::Instance()->Init();
        controller = Game::QuarnContext::Instance()->GameController();
        controller->SetDataTables(&tables);
        LoadScene();
        HoleScript* first = TreasureHole();
        ASSERT_NE(first, nullptr);
        const int key = first->Data()->GetUid();
        ASSERT_EQ(first->Data()->Config->FirstDrop(), (Game::DropList{{10, 1}, {1, 30}})); // the cup's hole
        user.CreditFirstReward(1, key, Game::ItemId::GOLD, c.gold);
        user.CreditFirstReward(1, key, 10, c.cup);
        const int gold = user.Gold.Value();

        first->OnPlatformOpen();
        first->OnDig(first->hp);
        Step(2, DT);
        auto reward = [&](int itemId) {
            int n = 0;
            for (Quarn::DropMoney* d : MoneyDrops()) {
                const Quarn::DropData& data = d->GetDropData();
                n += data.FirstDropHole == key && data.ItemId == itemId ? data.ItemCount : 0;
            }
            return n;
        };
        const std::string when = fmt::format("{} gold and {} cup credited", c.gold, c.cup);
        EXPECT_EQ(reward(Game::ItemId::GOLD), c.thrownGold) << when;
        EXPECT_EQ(reward(10), c.thrownCup) << when;
        const int otherGold = Thrown(Game::ItemId::GOLD) - c.thrownGold; // the hole's own drops
        player->GetTransform()->SetPosition(first->GetGameObject()->GetTransform()->GetPosition());
        player->SuckDistanceSqr = 400.0f;
        StepUntilNoDrops(1200);
        EXPECT_EQ(user.Gold.Value() - gold - otherGold, c.thrownGold) << when;
        EXPECT_EQ(user.FirstRewardCredited(1, key, Game::ItemId::GOLD), 30) << when;
        EXPECT_EQ(user.Treasures.Items(), std::vector<int32_t>{10}) << when;
        EXPECT_TRUE(controller->GetCurrentWorldData()->GetHoleFirstDropped(key)) << when;
    }
}

// A kill may come between any two writes: the save holding the reward is on the disk before the
// one recording it as given, and the writer writes both.
TEST_F(HoleDropsTest, AFirstRewardIsWrittenBeforeItsRecordAndOffTheGameThread) {
    QuarnTest::RecordingFiles files;
    Game::UserData& user = Game::UserData::Instance();
    user.Writer().SetFileSystem(files);
    HoleScript* first = TreasureHole();
    ASSERT_NE(first, nullptr);
    const int key = first->Data()->GetUid();
    const int treasure = first->Data()->Config->FirstDrop()[0].itemId;
    first->OnPlatformOpen();
    first->OnDig(first->hp);
    Step(2, DT);
    player->GetTransform()->SetPosition(first->GetGameObject()->GetTransform()->GetPosition());
    player->SuckDistanceSqr = 400.0f;
    StepUntilNoDrops(1200); // frames of the engine only: the writer's pacing never comes
    ASSERT_TRUE(controller->GetCurrentWorldData()->GetHoleFirstDropped(key));
    user.FlushAll();
    const std::vector<QuarnTest::RecordingFiles::Write> writes = files.Writes();
    auto firstWrite = [&](const std::string& file, const char* list, int value) {
        for (size_t i = 0; i < writes.size(); ++i) {
            const auto json = nlohmann::json::parse(writes[i].json);
            const std::vector<int> items = json.value(list, std::vector<int>{});
            if (writes[i].file == file && std::find(items.begin(), items.end(), value) != items.end()) {
                return i;
            }
        }
        return writes.size();
    };
    const size_t reward = firstWrite("user.data", "Treasures", treasure);
    const size_t record = firstWrite("world1.data", "holeFirstDropped", key);
    ASSERT_LT(record, writes.size()) << "the record was never written";
    EXPECT_LT(reward, record) << "the record reached the disk before the reward";
    for (const auto& w : writes) {
        EXPECT_NE(w.thread, std::this_thread::get_id()) << w.file << " was written on the game's thread";
    }
    user.Writer().SetFileSystem(Kernel::SaveFileSystem::Disk());
}

// Makes one power-up certain at a time by setting its odds through a member pointer while the
// other two stay at 0.
TEST_F(HoleDropsTest, ForcedOddsThrowEachPowerUp) {
    struct Case {
        float Game::GlobalSettingValues::*odds;
        int32_t itemId;
    };
    const Case cases[] = {{&Game::GlobalSettingValues::GoldShovelOdds, Game::ItemId::GOLD_SHOVEL},
                          {&Game::GlobalSettingValues::SilverShovelOdds, Game::ItemId::SILVER_SHOVEL},
                          {&Game::GlobalSettingValues::GoldBagOdds, Game::ItemId::COIN_BAG}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemId);
        setting->GoldShovelOdds = setting->SilverShovelOdds = setting->GoldBagOdds = 0;
        setting->*c.odds = 100.1f;
        // Brings the same hole back to full hp, so that each case can dig it out again.
        hole->Reborn();
        Dig(hole->hp);
        std::vector<Quarn::DropItem*> items = ItemDrops();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->GetDropData().ItemId, c.itemId);
        EXPECT_NEAR(glm::length(items[0]->GetDropData().Direction), 1.0f, 1e-5f);
        // Clears the thrown item before the next case, which again expects exactly one.
        Raise(QuarnEvent::HIDE_DROP);
        Step(1, DT);
    }
}

// A puff grows from 0.4 to 1.6 times its authored size while its alpha falls from the material's
// own 0.8 to 0. With an authored scale of 2 that is 0.8 to 3.2.
TEST_F(HoleTest, PuffBurstFadesAndStartsAgainEachTimeItIsShown) {
    Engine::GameObject* prototype = Engine::GameObject::Create("Smoke");
    prototype->SetActive(false);
    prototype->AddComponent<PuffBurst>()->life = 0.5f;
    Engine::GameObject* quad = Engine::GameObject::Create("Puff1", prototype->GetTransform());
    quad->GetTransform()->SetLocalScale(Engine::Vector3(2.0f));
    quad->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
        Engine::MakeMaterial("Quarn/UnlitTransparent", {1, 1, 1, 0.8f}));
    Kernel::ScenePoolManager::Instance()->Register("Smoke", prototype);
    // Read from the property block, as the material is shared and keeps its 0.8.
    auto alpha = [](Engine::GameObject* puff) {
        return puff->GetComponent<Engine::MeshRenderer>()->GetPropertyBlock().GetColor("_Color").a;
    };

    Engine::GameObject* smoke = Kernel::ScenePoolManager::Instance()->Alloc("Smoke");
    smoke->SetActive(true);
    Engine::GameObject* puff = smoke->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_FLOAT_EQ(alpha(puff), 0.8f);
    EXPECT_FLOAT_EQ(puff->GetTransform()->GetLocalScale().x, 2.0f * 0.4f);
    // One second, twice the burst's life of 0.5 s, so the values must stay at the end state
    // instead of running past it.
    Step(60, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(alpha(puff), 0.0f);
    EXPECT_FLOAT_EQ(puff->GetTransform()->GetLocalScale().x, 2.0f * 1.6f);
    // Back to the pool and out again: a fresh burst from the authored size.
    Kernel::ScenePoolManager::Instance()->Dealloc("Smoke", smoke);
    // If the second showing took the current size as its base, it would start at 3.2 x 0.4 = 1.28
    // instead of 0.8.
    Engine::GameObject* again = Kernel::ScenePoolManager::Instance()->Alloc("Smoke");
    again->SetActive(true);
    Engine::GameObject* puffAgain = again->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_FLOAT_EQ(alpha(puffAgain), 0.8f);
    EXPECT_FLOAT_EQ(puffAgain->GetTransform()->GetLocalScale().x, 2.0f * 0.4f);
}

} // namespace
