#include "game/buildings/BoatScript.h"
#include "game/buildings/BuildInteractiveScript.h"
#include "game/buildings/SandAutoGeneratorScript.h"
#include "game/buildings/StorageScript.h"
#include "game/buildings/TradeBuildScript.h"
#include "game/buildings/UpgradeBuildScript.h"
#include "game/controller/GameBaseController.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using Quarn::BuildType;

TEST(CreateBuildScriptTest, EachTypeGetsItsKind) {
    struct Case {
        BuildType type;
        const std::type_info& kind;
    };
    const Case cases[] = {
        {BuildType::TRADE, typeid(Quarn::TradeBuildScript)},
        {BuildType::BRIDGE, typeid(Quarn::BuildScript)},
        {BuildType::DOCK, typeid(Quarn::BuildScript)},
        {BuildType::BOAT_EXIT, typeid(Quarn::BoatScript)},
        {BuildType::BOAT_ENTER, typeid(Quarn::BoatScript)},
        {BuildType::STORAGE, typeid(Quarn::StorageScript)},
        {BuildType::UPGRADE, typeid(Quarn::UpgradeBuildScript)},
        {BuildType::SAND_AUTO_GENERATOR, typeid(Quarn::SandAutoGeneratorScript)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Quarn::BuildScript> script = Quarn::GameBaseController::CreateBuildScript(c.type);
        ASSERT_NE(script, nullptr);
        // typeid needs the dereferenced object to report its runtime class, so a subclass where
        // the plain BuildScript is expected fails too.
        Quarn::BuildScript& s = *script;
        EXPECT_EQ(typeid(s), c.kind) << static_cast<int>(c.type);
        // Both boat types share one class, and only this flag tells them apart.
        if (auto* boat = dynamic_cast<Quarn::BoatScript*>(script.get())) {
            EXPECT_EQ(boat->IsExit, c.type == BuildType::BOAT_EXIT);
        }
    }
}

// Counts the zone calls.
class ZoneProbe : public Quarn::BuildInteractiveScript {
public:
    using BuildInteractiveScript::UpdateActionZone;
    void OnPlayerEnterActionZone() override { ++enter; }
    void OnPlayerStayActionZone() override { ++stay; }
    void OnPlayerExitActionZone() override { ++exit; }
    int enter = 0, stay = 0, exit = 0;
};

TEST(BuildInteractiveScriptTest, ZoneEntersOnceStaysEveryFrameAndExitsOnce) {
    constexpr float R = Quarn::BuildInteractiveScript::ACTION_ZONE_RADIUS;
    ZoneProbe zone; // the zone sits at the origin
    zone.UpdateActionZone({R + 0.1f, 0.0f, 0.0f});
    EXPECT_EQ(zone.enter + zone.stay + zone.exit, 0);
    // Height does not count: only the ground plane distance.
    for (const Engine::Vector3 p :
         {Engine::Vector3{0.8f * R, 3.0f, 0.0f}, Engine::Vector3{0.0f, 0.0f, R - 0.01f},
          Engine::Vector3{0.6f * R, 0.0f, 0.6f * R}}) {
        zone.UpdateActionZone(p);
    }
    EXPECT_EQ(zone.enter, 1);
    EXPECT_EQ(zone.stay, 3);
    EXPECT_TRUE(zone.IsPlayerInActionZone());
    zone.UpdateActionZone({R, 0.0f, 0.0f}); // exactly the radius away is outside
    zone.UpdateActionZone({2.0f * R, 0.0f, 0.0f});
    EXPECT_EQ(zone.exit, 1);
    EXPECT_EQ(zone.stay, 3);
    EXPECT_FALSE(zone.IsPlayerInActionZone());
}

} // namespace
