/*
 * Checks the height at which a character stands on bridges and wharves. Each case builds a terrain
 * component on a turned object, binds it to boxes and asks GetWalkPos about one point. The call
 * either accepts the point and writes its height into y, or refuses it and leaves the point's y
 * alone. The turn decides which axis the slope follows and, for the wharf, which end is high.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/buildings/BridgeBuildTerrain.h"
#include "game/buildings/WharfBuildTerrain.h"

#include <gtest/gtest.h>

using Engine::Vector3;
using Quarn::ScriptableBoundInfo;

namespace {

ScriptableBoundInfo Box(float x0, float z0, float x1, float z1) {
    return {Vector3(x0, 0, z0), Vector3(x1, 0, z1)};
}

// A terrain component of kind T on an object turned by `yaw`, bound to `boxes`.
template <class T> T* Make(float yaw, const std::vector<ScriptableBoundInfo>& boxes) {
    // The turn is set before Bind, so the terrain already has its final yaw when it receives the
    // boxes.
    Engine::GameObject* obj = Engine::GameObject::Create("Terrain");
    obj->GetTransform()->SetEulerAngles({0, yaw, 0});
    T* t = obj->AddComponent<T>();
    t->Bind(boxes);
    return t;
}

// Heights where a character stands, by kind, turn and point; -1 means the point is refused.
TEST(BuildTerrainTest, HeightsFollowTheArchTheRampAndTheDeck) {
    struct Case {
        const char* what;
        bool bridge;
        float yaw;
        std::vector<ScriptableBoundInfo> boxes;
        Vector3 point;
        float height;
    };
    // This bridge spans z 10 to 14, so its crest of 1.2 is at z 12, and z 11, halfway up, gives
    // 0.6.
    const std::vector<ScriptableBoundInfo> bridgeZ = {Box(-1, 10, 1, 14)};
    const std::vector<ScriptableBoundInfo> bridgeX = {Box(18, -1, 22, 1)};
    // The first box is the ramp and the second the deck: here the ramp covers x 0 to 2 and the
    // deck x -4 to 0.
    const std::vector<ScriptableBoundInfo> wharfX = {Box(0, -1, 2, 1), Box(-4, -1, 0, 1)};
    const std::vector<ScriptableBoundInfo> wharfZ = {Box(-1, 0, 1, 2), Box(-1, 2, 1, 6)};
    const Case cases[] = {
        {"bridge end", true, 0, bridgeZ, {0, 5, 10}, 0},
        {"bridge other end", true, 0, bridgeZ, {0, 5, 14}, 0},
        {"bridge crest", true, 0, bridgeZ, {0, 5, 12}, 1.2f},
        {"bridge quarter", true, 0, bridgeZ, {0.5f, 0, 11}, 0.6f},
        {"bridge side edge counts", true, 0, bridgeZ, {1, 0, 12}, 1.2f},
        {"off the bridge", true, 0, bridgeZ, {1.01f, 0, 12}, -1},
        {"bridge at 90 runs along x", true, 90, bridgeX, {20, 0, 0.5f}, 1.2f},
        {"bridge at -90 reads 270", true, -90, bridgeX, {19, 0, 0}, 0.6f},
        {"bridge at 180 runs along z", true, 180, bridgeZ, {0, 0, 13}, 0.6f},
        {"wharf at 0: high at Min.x", false, 0, wharfX, {0, 0, 0}, 0.7f},
        {"wharf at 0: shore at Max.x", false, 0, wharfX, {2, 0, 0}, 0},
        {"wharf at 180: low at Min.x", false, 180, wharfX, {0, 0, 0}, 0},
        {"wharf at 180: high at Max.x", false, 180, wharfX, {2, 0, 0}, 0.7f},
        {"wharf at 90 rises with z", false, 90, wharfZ, {0, 0, 0}, 0},
        {"wharf at 90 top of ramp", false, 90, wharfZ, {0, 0, 2}, 0.7f},
        {"wharf at 90 mid ramp", false, 90, wharfZ, {0, 0, 1}, 0.35f},
        {"deck anywhere", false, 90, wharfZ, {0.9f, 0, 5.5f}, 0.7f},
        {"deck at 0", false, 0, wharfX, {-3, 0, 0.2f}, 0.7f},
        {"off the wharf", false, 90, wharfZ, {0, 0, 6.5f}, -1},
        {"flat bridge box", true, 0, {Box(-1, 3, 1, 3)}, {0, 0, 3}, 0},
        {"flat wharf ramp", false, 90, {Box(-1, 3, 1, 3)}, {0, 0, 3}, 0},
    };
    for (const Case& c : cases) {
        Quarn::BaseBuildTerrain* t =
            c.bridge ? static_cast<Quarn::BaseBuildTerrain*>(Make<Quarn::BridgeBuildTerrain>(c.yaw, c.boxes))
                     : Make<Quarn::WharfBuildTerrain>(c.yaw, c.boxes);
        Vector3 p = c.point;
        const bool on = t->GetWalkPos(p);
        // A negative height marks a refusal, so no case can expect a real height below zero.
        if (c.height < 0) {
            EXPECT_FALSE(on) << c.what;
            EXPECT_EQ(p.y, c.point.y) << c.what;
        } else {
            ASSERT_TRUE(on) << c.what;
            EXPECT_NEAR(p.y, c.height, 1e-5f) << c.what;
            // The two flat boxes have no length along the slope, where a division by that length
            // would give no finite number; they expect 0.
            EXPECT_TRUE(std::isfinite(p.y)) << c.what;
        }
        Engine::GameObject::Destroy(t->GetGameObject());
    }
}

} // namespace
