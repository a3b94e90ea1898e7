/*
 * Checks the camera's conversions between world, viewport and screen space, how a target texture
 * changes its pixel size, and which camera counts as the main one. Expected values come from
 * simple geometry on the fixture's 540x1140 screen, and a rotated camera is checked by converting
 * there and back. Viewport and screen points carry the distance along the view direction in z. A
 * last test covers layer names and mask bits.
 */
#include "RenderTestSupport.h"

using namespace Engine;

namespace {

// TEST_F takes the suite name from the fixture class, so this empty subclass gives these tests
// their own name.
class CameraTest : public QuarnTest::RenderTest {};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, ViewportPointsOfKnownWorldPoints) {
    Camera* camera = MakeCamera({0, 0, 0});
    camera->fieldOfView = 90; // half-height of the view equals the distance
    const float aspect = 540.0f / 1140.0f;
    struct Case {
        Vector3 world;
        Vector3 viewport;
    };
    // At depth 10 the view spans y from -10 to 10, so y = -5 lands at (-5 + 10) / 20 = 0.25. The
    // half-width is 10 * aspect, which puts that x on the right edge.
    const Case cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},           // straight ahead: centre
        {{0, 10, 10}, {0.5f, 1.0f, 10}},          // top edge
        {{0, -5, 10}, {0.5f, 0.25f, 10}},         // half way down
        {{10 * aspect, 0, 10}, {1.0f, 0.5f, 10}}, // right edge (+x is right)
        {{0, 0, -4}, {0.5f, 0.5f, -4}},           // behind: negative depth
    };
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
    }
    ExpectNear(camera->WorldToScreenPoint({0, 10, 10}), {270, 1140, 10});
}

TEST_F(CameraTest, RotatedCameraAndRoundTrips) {
    Camera* camera = MakeCamera({3, 12, -8});
    camera->GetTransform()->SetEulerAngles({50, 20, 0}); // looking down at the ground, like the game's rig
    const Vector3 points[] = {{0, 0, 0}, {4, 0, 7}, {-6, 1.5f, 2}};
    for (const Vector3& p : points) {
        const Vector3 v = camera->WorldToViewportPoint(p);
        EXPECT_GT(v.z, 0);
        // The looser tolerance leaves room for float rounding that builds up over the two
        // conversions.
        ExpectNear(camera->ViewportToWorldPoint(v), p, 1e-3f);
        const Vector3 s = camera->WorldToScreenPoint(p);
        const Ray ray = camera->ScreenPointToRay({s.x, s.y});
        // The ray through the point's pixel passes through the point.
        const Vector3 toPoint = p - ray.origin;
        ExpectNear(glm::normalize(toPoint), ray.direction, 1e-3f);
    }
    // The centre of the screen looks along the camera's forward.
    ExpectNear(camera->ViewportPointToRay({0.5f, 0.5f}).direction, camera->GetTransform()->GetForward());
}

TEST_F(CameraTest, TargetTextureDecidesThePixelSize) {
    Camera* camera = MakeCamera();
    EXPECT_EQ(camera->GetPixelWidth(), 540);
    auto target = std::make_shared<Texture>(256, 128, "rt");
    camera->SetTargetTexture(target);
    EXPECT_TRUE(target->isRenderTarget);
    EXPECT_EQ(camera->GetPixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);
    // A point straight ahead lands in the middle of the 256x128 texture, no longer of the screen.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 5}), {128, 64, 5});
}

// The model camera has the lowest depth, -3, but draws into a texture and so is passed over. That
// leaves the world camera at -1, and the one at 5 once the world camera is disabled.
TEST_F(CameraTest, MainCameraIsTheLowestDepthScreenCamera) {
    EXPECT_EQ(Camera::GetMain(), nullptr);
    Camera* ui = MakeCamera({}, 5);
    Camera* world = MakeCamera({}, -1);
    Camera* model = MakeCamera({}, -3);
    model->SetTargetTexture(std::make_shared<Texture>(64, 64));
    EXPECT_EQ(Camera::GetMain(), world);
    world->SetEnabled(false);
    EXPECT_EQ(Camera::GetMain(), ui);
}

TEST(LayerMaskTest, NamesAndBits) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("UIModel"), LayerMask::UI_MODEL);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    EXPECT_EQ(LayerMask::LayerToName(17), "");
    EXPECT_TRUE(LayerMask::Contains(LayerMask::Bit(5) | LayerMask::Bit(0), 5));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::Bit(5), 0));
    // A layer number beyond the mask's 32 bits gives an empty mask; shifting a 32-bit value by 40
    // would be undefined in C++.
    EXPECT_EQ(LayerMask::Bit(40), 0u);
}

} // namespace
