#include "bot/BotPath.h"
#include "map/MapData.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

using Engine::Vector3;
using Game::Bot::BotPath;

namespace Game::Bot {
// Steps by name in failure messages.
void PrintTo(BotPath::Step step, std::ostream* out) {
    constexpr const char* NAMES[] = {"Walking", "Arrived", "Stuck"};
    *out << NAMES[static_cast<int>(step)];
}
} // namespace Game::Bot

namespace {

// Platforms meeting at corners over water, as on a generated world's west side: (-10, -5), (-15, 0)
// and (-20, -5). The row of walk cells along z -3.25 is the last ground of the middle one.
class BotPathTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        QuarnTest::WorldTest::SetUp();
        map.BoundMin = Vector3(-24, 0, -11);
        map.BoundMax = Vector3(-4, 0, 6);
        map.BuildAStar();
        Open(-2, -1);
        Open(-3, 0);
        Open(-4, -1);
    }
    void Open(int column, int row) {
        Quarn::ScriptablePlatform record{Vector3(5.0f * column, 0, 5.0f * row), 1, Quarn::RoadType::ALL};
        auto platform = std::make_shared<Quarn::PlatformData>(record, Vector3(0), Vector3(1), nullptr);
        map.AddPlatform(platform);
        platform->Open = true;
        map.AddOpenPlatform(platform);
    }
    // Walks as the bot makes the digger walk: the stick it pushes reaches the digger a frame later;
    // the digger turns a sixth of the way towards it each frame, steps 4 units a second along its
    // heading and slides where the map stops it.
    BotPath::Step Walk(Vector3 pos, const Vector3& goal) {
        BotPath path;
        if (!path.Plan(map, pos, goal, 0.15f)) {
            return BotPath::Step::Stuck;
        }
        float heading = 0;
        float pushed = 0;
        for (int frame = 0; frame < 60 * 20; ++frame) {
            Engine::Vector2 stick;
            const BotPath::Step step = path.Advance(pos, frame / 60.0, stick);
            if (step != BotPath::Step::Walking) {
                return step;
            }
            const float push = std::atan2(stick.y, stick.x);
            if (frame == 0) {
                heading = pushed = push;
            }
            heading += std::remainder(pushed - heading, 2.0f * glm::pi<float>()) / 6.0f;
            pos = map.Walk(pos, pos + Vector3(std::cos(heading), 0, std::sin(heading)) * (4.0f / 60.0f));
            pushed = push;
        }
        return BotPath::Step::Walking;
    }

    Quarn::MapData map;
};

} // namespace

TEST_F(BotPathTest, EveryWalkToAStandPointArrives) {
    struct Case {
        Vector3 from, goal;
    };
    const Case cases[] = {
        // Along the row of walk cells that is the last ground before the water, to the stand points
        // of the platforms west: the digger used to slip off the edge and crawl along it.
        {Vector3(-6, 0, -3.3f), Vector3(-18.15f, 0, -3.15f)},
        {Vector3(-8, 0, -7), Vector3(-18.15f, 0, -3.15f)},
        {Vector3(-6.9f, 0, -2.5f), Vector3(-18.15f, 0, -3.15f)},
        {Vector3(-6, 0, -3.3f), Vector3(-18.15f, 0, -8.15f)},
        // To stand points just past a corner of the route, some round the corner of the water: a
        // turn onto one late and close is too sharp at walking speed, and the digger circled it.
        {Vector3(-20.31f, 0, -8.17f), Vector3(-15.95f, 0, -3.05f)},
        {Vector3(-16.79f, 0, -0.6f), Vector3(-14.85f, 0, 1.95f)},
        {Vector3(-20.67f, 0, -7.87f), Vector3(-15.85f, 0, -1.85f)},
        {Vector3(-9.46f, 0, -6.51f), Vector3(-14.15f, 0, -2.85f)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Walk(c.from, c.goal), BotPath::Step::Arrived)
            << "(" << c.from.x << ", " << c.from.z << ") to (" << c.goal.x << ", " << c.goal.z << ")";
    }
}
