#include "engine/render/Spin.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

void ExpectNear(const Matrix4& a, const Matrix4& b) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << "column " << c << " row " << r;
        }
    }
}

// A tilted, scaled object away from the origin: the turn keeps its place and turns it about
// the world's up axis, as a rotation put before its own would.
TEST(SpinTest, TheTurnTheShadersMakeIsTheRotationBeforeTheObjectsOwn) {
    const Vector3 position{3, 1, -2};
    const Quaternion rotation = Math::EulerToQuaternion({20, 35, 10});
    const Vector3 scale{1.5f, 0.5f, 2};
    const Matrix4 placed = Math::TRS(position, rotation, scale);
    struct Case {
        Spin spin;
        float time;
    };
    for (const Case& c :
         {Case{{0, 0}, 7}, Case{{1.4f, 2}, 2}, Case{{1.4f, 2}, 3.5f}, Case{{-0.8f, 10}, 14}}) {
        SCOPED_TRACE(c.time);
        ExpectNear(c.spin.Apply(placed, c.time),
                   Math::TRS(position, c.spin.TurnAt(c.time) * rotation, scale));
    }
    EXPECT_EQ(Spin{}.Apply(placed, 5), placed) << "no spin: the matrix as it is";
}

TEST(SpinTest, TheSweptBoxHoldsTheBoxAtEveryAngle) {
    Bounds bounds;
    bounds.min = {-0.5f, 0, -0.2f};
    bounds.max = {1.5f, 1, 0.2f}; // off centre: it swings round the origin
    const Matrix4 placed = Math::TRS({4, 0, 4}, Math::EulerToQuaternion({0, 30, 0}), {1, 1, 1});
    const Frustum::WorldBox swept = Spin::Sweep(Frustum::Place(bounds, placed), placed);
    const Spin spin{1, 0};
    for (float t = 0; t < 6.3f; t += 0.1f) {
        const Frustum::WorldBox box = Frustum::Place(bounds, spin.Apply(placed, t));
        for (int axis = 0; axis < 3; ++axis) {
            float reach = 0, sweptReach = 0;
            for (int k = 0; k < 3; ++k) {
                reach += std::abs(box.axes[k][axis]);
                sweptReach += std::abs(swept.axes[k][axis]);
            }
            EXPECT_LE(box.center[axis] + reach, swept.center[axis] + sweptReach + 1e-5f) << t;
            EXPECT_GE(box.center[axis] - reach, swept.center[axis] - sweptReach - 1e-5f) << t;
        }
    }
}

} // namespace
