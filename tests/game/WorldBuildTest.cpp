/*
 * Builds worlds from their layouts, compares the controller's scripts with the layout records, and
 * walks the player over the result. The tests call LoadScene themselves, because listeners, saved
 * payments or a removed pool must be in place before the build. After that Play advances frames
 * and Raise sends stick events. Script counts follow the layout, but the open tile counts, 10 and
 * 11, are written out and must change if world 1's free ground does.
 */
#include "GameTestWorld.h"

#include "data/settings/GlobalSetting.h"
#include "data/user/WorldData.h"
#include "engine/core/Random.h"
#include "game/buildings/BuildScript.h"
#include "game/buildings/DecorationScript.h"
#include "game/buildings/PlatformScript.h"
#include "game/buildings/TreasureScript.h"
#include "game/holes/HoleScript.h"
#include "map/layout/ScriptableWorld.h"
#include "map/records/DecorationData.h"
#include "map/records/HoleData.h"
#include "map/records/PlatformData.h"
#include "map/records/TreasureData.h"
#include "map/render/QuarnMap.h"

#include <cmath>

using namespace Quarn;

namespace {

class WorldBuildTest : public QuarnTest::GameWorldTest {
protected:
    // Dereferences the lookup unchecked, so pass only the id of a world that exists.
    const ScriptableWorld& Layout(int id) const { return *WorldDataManager::Instance().GetWorldData(id); }
    Engine::Vector3 PlayerPos() const { return player->GetTransform()->GetPosition(); }
    // The tiles are spread over several floor renderers. Their sum should equal the number of open
    // platforms, one tile each.
    int DrawnTiles() const {
        int n = 0;
        for (GraphicsMeshRenderer& floor : Game::QuarnContext::Instance()->QuarnMap()->floors) {
            n += floor.GetCount();
        }
        return n;
    }
};

TEST_F(WorldBuildTest, BuildsWorldOneFromItsLayout) {
    std::vector<std::string> events;
    auto record = [&events](Kernel::Event* e) { events.push_back(e->Type()); };
    Kernel::EventCallback listener(record);
    // Added before LoadScene because both events are raised during the build, and their order is
    // checked.
    Game::QuarnContext::Instance()->Dispatcher()->AddListener(QuarnEvent::HIDE_DROP, listener);
    Game::QuarnContext::Instance()->Dispatcher()->AddListener(QuarnEvent::JOYSTICK_SHOW, listener);
    LoadScene();
    const ScriptableWorld& layout = Layout(1);
    EXPECT_EQ(controller->GetGameStatus(), QuarnGameStatus::START);
    EXPECT_EQ(events, (std::vector<std::string>{"HIDE_DROP", "JOYSTICK_SHOW"}));
    EXPECT_EQ(controller->GetPlatformScripts().size(), layout.Platforms.size());
    EXPECT_EQ(controller->GetBuildScripts().size(), layout.Builds.size());
    EXPECT_EQ(controller->GetHoleScripts().size(), layout.Holes.size());
    EXPECT_EQ(controller->GetDecorationScripts().size(), layout.Decorations.size());
    EXPECT_EQ(controller->GetTreasureScripts().size(), layout.Treasures.size());
    EXPECT_EQ(PlayerPos(), layout.PlayerPos);
    // The layout's template name is also the name of the pool the building comes from.
    EXPECT_EQ(controller->GetBuildScripts()[0]->PoolName, layout.Builds[0].Template);
    EXPECT_EQ(controller->GetWorldConfig()->Id(), 1);

    // Only the free start area and the island's landing across the bridge are open; only
    // their tiles are drawn.
    int open = 0;
    for (const auto& p : controller->GetPlatformScripts()) {
        open += p->Data()->Open ? 1 : 0;
    }
    EXPECT_EQ(open, 10);
    EXPECT_EQ(DrawnTiles(), open);
    // Holes, decorations and chests stand on their platforms and show only on open ground.
    int activeHoles = 0;
    for (const auto& h : controller->GetHoleScripts()) {
        const bool onOpen = controller->GetMapData().IsPlatformOpen(h->Data()->Index);
        EXPECT_EQ(h->Data()->PlatformOpen, onOpen);
        EXPECT_EQ(h->GetGameObject()->IsActiveSelf(), onOpen);
        EXPECT_EQ(h->GetGameObject()->GetTransform()->GetParent(),
                  Game::QuarnContext::Instance()->QuarnMap()->GetHole());
        activeHoles += onOpen ? 1 : 0;
    }
    // Makes sure the loop above met holes on both open and closed ground; otherwise it could pass
    // having seen one case only.
    EXPECT_GT(activeHoles, 0);
    EXPECT_LT(activeHoles, static_cast<int>(layout.Holes.size()));
    for (const auto& d : controller->GetDecorationScripts()) {
        EXPECT_EQ(d->GetGameObject()->IsActiveSelf(), d->Data()->PlatformOpen);
    }
    for (const auto& t : controller->GetTreasureScripts()) {
        // A chest has a second condition: one already rewarded stays hidden even on open ground.
        EXPECT_EQ(t->GetGameObject()->IsActiveSelf(), t->Data()->PlatformOpen && !t->Data()->Rewarded);
    }
}

TEST_F(WorldBuildTest, SavedPaymentsAndOpenedChestsAreRestored) {
    const ScriptableWorld& layout = Layout(1);
    // Pay a ring platform in full and open the first chest before the build.
    const ScriptablePlatform* ring = nullptr;
    for (const auto& p : layout.Platforms) {
        if (p.ConfigId == 1) {
            ring = &p;
        }
    }
    ASSERT_NE(ring, nullptr);
    // Made only to learn the Index under which the payment is saved. The chest below gives its
    // save key in the same way.
    PlatformData probe(*ring, {}, Engine::Vector3(1.0f), nullptr);
    Game::WorldData& saved = Game::UserData::Instance().GetWorldData(1);
    saved.SetPlatformCost(probe.Index, 20);
    TreasureData chest(layout.Treasures[0]);
    saved.SetTreasureOpened(chest.GetUid());

    LoadScene();
    bool found = false;
    for (const auto& p : controller->GetPlatformScripts()) {
        if (p->Data()->Index == probe.Index) {
            found = true;
            EXPECT_TRUE(p->Data()->Open);
            EXPECT_EQ(p->Data()->Cost, 20);
        }
    }
    EXPECT_TRUE(found);
    // The 10 platforms open from the start and the one just paid for.
    EXPECT_EQ(DrawnTiles(), 11);
    for (const auto& h : controller->GetHoleScripts()) {
        if (h->Data()->Index == probe.Index) {
            EXPECT_TRUE(h->GetGameObject()->IsActiveSelf());
        }
    }
    EXPECT_TRUE(controller->GetTreasureScripts()[0]->Data()->Rewarded);
    EXPECT_FALSE(controller->GetTreasureScripts()[0]->GetGameObject()->IsActiveSelf());
}

TEST_F(WorldBuildTest, ReloadingTearsTheOldWorldDown) {
    LoadScene();
    // Held through a Ref, which can still be asked whether its object exists after the world is
    // torn down.
    Engine::Ref<Engine::GameObject> oldHole = controller->GetHoleScripts()[0]->GetGameObject();
    Game::UserData::Instance().World.SetValue(2);
    // The second argument is the world the player comes from, read back below through
    // GetFromWorld.
    controller->LoadWorld(2, 1);
    Play(1);
    EXPECT_FALSE(oldHole.IsValid());
    EXPECT_EQ(controller->GetHoleScripts().size(), Layout(2).Holes.size());
    EXPECT_EQ(controller->GetWorldConfig()->Id(), 2);
    EXPECT_EQ(controller->GetFromWorld(), 1);
    EXPECT_EQ(controller->GetGameStatus(), QuarnGameStatus::START);
}

TEST_F(WorldBuildTest, MissingTemplateStopsTheBuildInLoading) {
    // Done after SetUp and before the build, so the build finds no pool for its first template and
    // must stay in LOADING instead of reaching START.
    Kernel::ScenePoolManager::DestroyInstance(); // no pools at all
    LoadScene();
    EXPECT_EQ(controller->GetGameStatus(), QuarnGameStatus::LOADING);
    EXPECT_TRUE(log.ContainsPart("no scene pool"));
}

TEST_F(WorldBuildTest, StickHeldUpWalksTowardsPlusZAtMoveSpeed) {
    LoadScene();
    Play(1);
    const Engine::Vector3 start = PlayerPos();
    Raise(QuarnEvent::JOYSTICK_START);
    // The stick's y becomes the world's z, so x should hardly change.
    Raise(QuarnEvent::JOYSTICK_MOVE, Engine::Vector3(0, 1, 0));
    Play(60, 1.0f / 30.0f); // two seconds
    const float expected = Game::GlobalSetting::Current().MoveSpeed * 2.0f;
    // 60 frames of 1/30 s make two seconds; the distance may be off by 5 percent.
    EXPECT_NEAR(PlayerPos().z - start.z, expected, 0.05f * expected);
    EXPECT_NEAR(PlayerPos().x, start.x, 1e-3f);
}

TEST_F(WorldBuildTest, DiggerNeverLeavesWalkableGround) {
    LoadScene();
    Play(1);
    MapData& map = controller->GetMapData();
    // A fixed seed repeats the same walk on each run, so a failing leg can be reproduced.
    Engine::Random::InitState(20240611);
    Raise(QuarnEvent::JOYSTICK_START);
    for (int leg = 0; leg < 80; ++leg) {
        const float angle = Engine::Random::Range(0.0f, 360.0f) * Engine::Math::DEG2RAD;
        // A full-length push in a random direction: 90 degrees gives about (0, 1), straight
        // towards plus z.
        Raise(QuarnEvent::JOYSTICK_MOVE, Engine::Vector3(std::cos(angle), std::sin(angle), 0));
        const int frames = static_cast<int>(Engine::Random::Range(5.0f, 60.0f));
        for (int f = 0; f < frames; ++f) {
            Play(1);
            Engine::Vector3 p = PlayerPos();
            // Checked after each frame, since a check at the end of a leg would miss a brief step
            // off the ground.
            ASSERT_TRUE(map.WalkAble(p)) << "leg " << leg << " at " << p.x << ", " << p.z;
        }
    }
}

} // namespace
