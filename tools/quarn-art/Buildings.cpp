#include "ArtMath.h"
#include "ArtModel.h"

#include <cmath>

// Buildings face south (-z), towards the game's camera; the ground is y = 0.
namespace QuarnArt {
namespace {

// A flat round plate standing upright, facing -z (signs, coins, gears).
void Plate(MeshBuilder& b, glm::vec3 centre, float radius, float thickness, int segments) {
    const glm::mat4 saved = b.Transform();
    b.SetTransform(saved * Pose(centre + glm::vec3(0, 0, thickness * 0.5f), {1, 0, 0}, -90.0f));
    b.Cylinder({0, 0, 0}, radius, radius, thickness, segments, false);
    b.SetTransform(saved);
}

// A box tilted about x by `degrees` (positive lowers the +z end... of its own frame).
void TiltedBox(MeshBuilder& b, glm::vec3 centre, glm::vec3 size, glm::vec3 axis, float degrees,
               float bevel = 0) {
    const glm::mat4 saved = b.Transform();
    b.SetTransform(saved * Pose(centre, axis, degrees));
    b.Box({0, 0, 0}, size, bevel);
    b.SetTransform(saved);
}

// A rail of posts along x with a top bar, on the line z, from x0 to x1 over deck heights h(x).
template <class Height> void Rail(MeshBuilder& b, float z, float x0, float x1, int posts, Height&& h) {
    for (int i = 0; i < posts; ++i) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(posts - 1);
        b.Colour(WOOD_DARK);
        b.Box({x, h(x) + 0.45f, z}, {0.12f, 0.9f, 0.12f}, 0.03f);
        if (i + 1 < posts) {
            const float xn = x0 + (x1 - x0) * static_cast<float>(i + 1) / static_cast<float>(posts - 1);
            const float ya = h(x) + 0.88f, yb = h(xn) + 0.88f;
            const float len = std::hypot(xn - x, yb - ya);
            b.Colour(RED);
            TiltedBox(b, {(x + xn) * 0.5f, (ya + yb) * 0.5f, z}, {len + 0.06f, 0.09f, 0.1f}, {0, 0, 1},
                      std::atan2(yb - ya, xn - x) * 180.0f / PI, 0.02f);
            TiltedBox(b, {(x + xn) * 0.5f, (ya + yb) * 0.5f - 0.4f, z}, {len, 0.06f, 0.06f}, {0, 0, 1},
                      std::atan2(yb - ya, xn - x) * 180.0f / PI);
        }
    }
}

void Sack(MeshBuilder& b, glm::vec3 at, float size) {
    b.Colour(SACK);
    b.Sphere(at + glm::vec3(0, size * 0.45f, 0), {size * 0.5f, size * 0.45f, size * 0.42f}, 8, 5);
    b.Colour(ROPE);
    b.Cylinder(at + glm::vec3(0, size * 0.82f, 0), size * 0.14f, size * 0.1f, size * 0.16f, 6);
}

ArtModel Shop() {
    MeshBuilder b("Shop");
    b.Colour(WOOD_LIGHT);
    b.Box({0, 0.08f, 0}, {4.4f, 0.16f, 3.8f}, 0.05f);
    // Counter facing the camera, with a red front board.
    b.Colour(WOOD);
    b.Box({0, 0.6f, -0.9f}, {3.2f, 0.9f, 0.9f}, 0.06f);
    b.Colour(WOOD_LIGHT);
    b.Box({0, 1.1f, -0.9f}, {3.4f, 0.1f, 1.05f}, 0.03f);
    b.Colour(RED);
    b.Box({0, 0.62f, -1.37f}, {2.4f, 0.5f, 0.06f}, 0.02f);
    b.Colour(GOLD);
    Plate(b, {0, 0.62f, -1.46f}, 0.18f, 0.05f, 12);
    // Posts and the striped awning sloping down to the front.
    b.Colour(WOOD_DARK);
    for (float x : {-1.65f, 1.65f}) {
        b.Cylinder({x, 0.16f, -1.45f}, 0.08f, 0.08f, 2.35f, 8);
        b.Cylinder({x, 0.16f, 1.35f}, 0.08f, 0.08f, 2.85f, 8);
    }
    const int stripes = 8;
    const float width = 3.9f / stripes;
    const float tilt = -std::atan2(0.5f, 3.0f) * 180.0f / PI;
    for (int i = 0; i < stripes; ++i) {
        const float x = -1.95f + width * (static_cast<float>(i) + 0.5f);
        b.Colour(i % 2 == 0 ? RED : CANVAS);
        TiltedBox(b, {x, 2.8f, -0.05f}, {width, 0.07f, 3.3f}, {1, 0, 0}, tilt);
        b.Wedge({x, 2.38f, -1.72f}, {width, 0.28f, 0.06f}, {0, 1});
        b.Sphere({x, 2.22f, -1.74f}, {width * 0.5f, 0.08f, 0.04f}, 6, 3, false);
    }
    // Scales: a post with a beam and two golden pans.
    b.Colour(GOLD_DARK);
    b.Cylinder({0.8f, 1.15f, -0.9f}, 0.16f, 0.12f, 0.06f, 10);
    b.Cylinder({0.8f, 1.15f, -0.9f}, 0.035f, 0.035f, 0.62f, 6);
    b.Box({0.8f, 1.78f, -0.9f}, {0.8f, 0.05f, 0.05f}, 0.01f);
    b.Colour(GOLD);
    b.Sphere({0.8f, 1.8f, -0.9f}, glm::vec3(0.05f), 6, 4);
    for (float dx : {-0.38f, 0.38f}) {
        b.Colour(STONE_DARK);
        b.Box({0.8f + dx, 1.62f, -0.9f}, {0.015f, 0.32f, 0.015f});
        b.Colour(GOLD);
        b.Cylinder({0.8f + dx, 1.42f, -0.9f}, 0.09f, 0.17f, 0.06f, 10);
    }
    b.Colour(SAND);
    b.Rock({0.42f, 1.52f, -0.9f}, {0.11f, 0.06f, 0.11f}, 6, 3, 3);
    b.Colour(GOLD);
    b.Rock({1.18f, 1.52f, -0.9f}, {0.09f, 0.05f, 0.09f}, 6, 3, 4);
    // A crate of sand on the counter and a pile of gold at its foot.
    b.Colour(WOOD);
    b.Box({-0.8f, 1.33f, -0.85f}, {0.7f, 0.36f, 0.6f}, 0.03f);
    b.Colour(SAND);
    b.Rock({-0.8f, 1.52f, -0.85f}, {0.32f, 0.14f, 0.27f}, 8, 4, 9);
    b.Colour(GOLD);
    for (int i = 0; i < 5; ++i) {
        b.Rock({-1.75f + 0.18f * static_cast<float>(i % 3), 0.26f + 0.12f * static_cast<float>(i / 3), -1.6f},
               {0.12f, 0.09f, 0.12f}, 6, 3, static_cast<uint32_t>(20 + i));
    }
    // Back shelf with jars.
    b.Colour(WOOD);
    b.Box({0, 0.9f, 1.2f}, {3.0f, 1.5f, 0.5f}, 0.04f);
    for (int i = 0; i < 5; ++i) {
        b.Colour(i % 2 == 0 ? GLASS : SAND_LIGHT);
        b.Cylinder({-1.2f + 0.6f * static_cast<float>(i), 1.65f, 1.2f}, 0.14f, 0.12f, 0.3f, 8);
    }
    return {b.Build(),
            {},
            "Trade post: a market stall with a striped awning, a counter, golden scales, sand and gold"};
}

ArtModel Bridge() {
    // Built at its size in the game: 3.5 long along x, spanning a gap between two platforms,
    // the planks' top rising straight from 0 at both ends to 1.2 in the middle, which is the
    // height the digger walks at.
    MeshBuilder b("Bridge");
    constexpr float HALF = 1.75f, CREST = 1.2f;
    auto deck = [](float x) { return CREST * (1.0f - std::abs(x) / HALF); };
    const float slope = std::atan2(CREST, HALF) * 180.0f / PI;
    // Two beams under the planks on each side of the crest.
    for (float z : {-1.05f, 1.05f}) {
        for (float side : {-1.0f, 1.0f}) {
            const float xm = side * HALF * 0.5f;
            b.Colour(WOOD_DARK);
            TiltedBox(b, {xm, deck(xm) - 0.16f, z}, {std::hypot(HALF, CREST) + 0.06f, 0.18f, 0.2f}, {0, 0, 1},
                      -side * slope);
        }
    }
    // Planks across the walkway, following the slope, slightly uneven.
    for (int i = 0; i < 12; ++i) {
        const float x = -HALF + 0.15f + 0.2909f * static_cast<float>(i);
        b.Colour(i % 3 == 1 ? WOOD : WOOD_LIGHT);
        TiltedBox(b, {x, deck(x) - 0.05f, 0.03f * static_cast<float>((i * 7) % 3 - 1)}, {0.3f, 0.1f, 2.4f},
                  {0, 0, 1}, (x < 0 ? 1.0f : -1.0f) * slope, 0.02f);
    }
    Rail(b, -1.25f, -HALF + 0.1f, HALF - 0.1f, 5, deck);
    Rail(b, 1.25f, -HALF + 0.1f, HALF - 0.1f, 5, deck);
    // Stone footings at both ends.
    b.Colour(STONE);
    for (float x : {-HALF, HALF}) {
        for (float z : {-1.25f, 1.25f}) {
            b.Box({x, 0.05f, z}, {0.45f, 0.3f, 0.45f}, 0.08f);
        }
    }
    return {b.Build(),
            {},
            "Bridge (3.5 x 2.6, along x): planks arching straight up to 1.2 in the middle, with rails"};
}

ArtModel Wharf() {
    // Built at its size in the game: 6 long along x; the shore is at +x, where a ramp of 2.1
    // climbs from 0 to the deck at 0.7, which runs out over the water to -x.
    MeshBuilder b("Wharf");
    constexpr float SHORE = 3.0f, RAMP_END = 0.9f, FAR = -3.0f, TOP = 0.7f;
    auto top = [&](float x) { return x >= RAMP_END ? TOP * (SHORE - x) / (SHORE - RAMP_END) : TOP; };
    const float slope = std::atan2(TOP, SHORE - RAMP_END) * 180.0f / PI;
    for (float x = FAR + 0.3f; x <= RAMP_END + 0.01f; x += 1.3f) {
        for (float z : {-1.35f, 1.35f}) {
            b.Colour(WOOD_DARK);
            b.Cylinder({x, -1.2f, z}, 0.12f, 0.12f, TOP + 1.1f, 8);
        }
    }
    b.Colour(WOOD_DARK);
    for (float z : {-1.35f, 1.35f}) {
        b.Box({(FAR + RAMP_END) * 0.5f, TOP - 0.13f, z}, {RAMP_END - FAR, 0.14f, 0.18f});
    }
    for (int i = 0; i < 20; ++i) {
        const float x = FAR + 0.15f + 0.3f * static_cast<float>(i);
        b.Colour(i % 4 == 2 ? WOOD : WOOD_LIGHT);
        if (x + 0.15f <= RAMP_END) {
            b.Box({x, TOP - 0.05f, 0}, {0.27f, 0.1f, 3.0f}, 0.02f);
        } else {
            TiltedBox(b, {x, top(x) - 0.05f, 0}, {0.28f, 0.1f, 3.0f}, {0, 0, 1}, -slope, 0.02f);
        }
    }
    // Bollards with rope along the deck's water sides, a lifebuoy and some cargo.
    for (float x : {-2.6f, -0.6f}) {
        for (float z : {-1.4f, 1.4f}) {
            b.Colour(IRON);
            b.Cylinder({x, TOP + 0.05f, z}, 0.11f, 0.09f, 0.3f, 8);
            b.Colour(ROPE);
            b.Ring({x, TOP + 0.21f, z}, 0.09f, 0.15f, 0.05f, 8);
        }
    }
    const glm::mat4 saved = b.Transform();
    for (int i = 0; i < 4; ++i) {
        b.Colour(i % 2 == 0 ? RED : WHITE);
        b.SetTransform(Pose({FAR + 0.05f, TOP + 0.4f, 0.0f}, {0, 0, 1}, 90.0f) *
                       Pose({0, 0, 0}, {0, 1, 0}, 90.0f * i));
        for (int k = 0; k < 3; ++k) {
            const float a = (static_cast<float>(k) + 0.5f) * PI / 6.0f;
            b.Box({0.25f * std::cos(a), 0, 0.25f * std::sin(a)}, {0.12f, 0.08f, 0.12f}, 0.03f);
        }
    }
    b.SetTransform(saved);
    b.Colour(WOOD);
    b.Box({-1.8f, TOP + 0.3f, 1.0f}, {0.55f, 0.5f, 0.55f}, 0.04f);
    b.Box({-1.3f, TOP + 0.2f, 1.1f}, {0.4f, 0.3f, 0.4f}, 0.04f);
    b.Colour(RUST);
    b.Cylinder({-2.4f, TOP + 0.05f, -1.0f}, 0.2f, 0.2f, 0.5f, 10);
    return {b.Build(),
            {},
            "Wharf (6 x 3, along x): a ramp from the shore at +x up to a deck at 0.7 over the water"};
}

// The boat's hull outline at deck level (x across, z along) and its narrower keel.
std::vector<glm::vec2> HullOutline(glm::vec2 c, float halfWidth, float halfLength) {
    return {
        c + glm::vec2(-halfWidth, -halfLength),       c + glm::vec2(halfWidth, -halfLength),
        c + glm::vec2(halfWidth, halfLength * 0.45f), c + glm::vec2(halfWidth * 0.45f, halfLength * 0.9f),
        c + glm::vec2(0, halfLength * 1.05f),         c + glm::vec2(-halfWidth * 0.45f, halfLength * 0.9f),
        c + glm::vec2(-halfWidth, halfLength * 0.45f)};
}

ArtModel Boat() {
    MeshBuilder b("Boat");
    b.Group("Pier");
    const float top = 0.3f;
    for (float z = -2.2f; z <= 2.3f; z += 1.5f) {
        for (float x : {-1.9f, -0.6f}) {
            b.Colour(WOOD_DARK);
            b.Cylinder({x, -1.2f, z}, 0.12f, 0.12f, 1.45f, 8);
        }
    }
    for (int i = 0; i < 10; ++i) {
        const float z = -2.25f + 0.5f * static_cast<float>(i);
        b.Colour(i % 3 == 1 ? WOOD : WOOD_LIGHT);
        b.Box({-1.25f, top, z}, {1.6f, 0.1f, 0.46f}, 0.02f);
    }
    b.Colour(IRON);
    b.Cylinder({-0.55f, top + 0.05f, 1.9f}, 0.1f, 0.08f, 0.28f, 8);
    b.Colour(ROPE);
    b.Box({0.1f, top + 0.1f, 1.9f}, {1.2f, 0.04f, 0.04f});
    // The boat that sails: a red hull with a white rim, two thwarts and an outboard motor.
    b.Group("Boat");
    const glm::vec2 c(0.75f, 0.3f);
    b.Colour(RED);
    b.Loft(HullOutline(c, 0.35f, 0.95f), -0.25f, HullOutline(c, 0.62f, 1.45f), 0.3f);
    b.Colour(WHITE);
    b.Loft(HullOutline(c, 0.62f, 1.45f), 0.3f, HullOutline(c, 0.6f, 1.42f), 0.38f);
    b.Colour(WOOD);
    b.Loft(HullOutline(c, 0.5f, 1.3f), 0.381f, HullOutline(c, 0.5f, 1.3f), 0.39f);
    b.Colour(WOOD_LIGHT);
    b.Box({c.x, 0.5f, c.y - 0.5f}, {1.1f, 0.07f, 0.32f}, 0.02f);
    b.Box({c.x, 0.5f, c.y + 0.45f}, {0.95f, 0.07f, 0.28f}, 0.02f);
    b.Colour(IRON);
    b.Box({c.x, 0.55f, c.y - 1.52f}, {0.3f, 0.34f, 0.26f}, 0.06f);
    b.Box({c.x, 0.15f, c.y - 1.6f}, {0.08f, 0.5f, 0.1f});
    b.Colour(YELLOW);
    b.Box({c.x, 0.76f, c.y - 1.52f}, {0.32f, 0.08f, 0.28f}, 0.03f);
    ArtModel model{b.Build(), {}, "Boat pier: a jetty (Pier) and a motor boat (Boat) that leaves along -z"};
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    parts.push_back(PartEntry("Pier", {-1.25f, 0, 0}, ""));
    parts.push_back(PartEntry("Boat", {c.x, 0, c.y}, ""));
    parts.push_back(PartEntry("Seat", {c.x, 0.54f, c.y - 0.5f}, "Boat", false));
    parts.push_back(PartEntry("Born", {-1.25f, top + 0.05f, 1.5f}, "Pier", false));
    model.parts["model"] = "Boat";
    model.parts["space"] = "model space, metres; Seat is where the player sits, Born where it lands";
    model.parts["parts"] = parts;
    return model;
}

ArtModel Storage() {
    MeshBuilder b("Storage");
    b.Colour(STONE);
    b.Box({0, 0.1f, 0.3f}, {3.9f, 0.2f, 3.3f}, 0.05f);
    b.Colour(SAND_LIGHT);
    b.Box({0, 1.2f, 0.3f}, {3.6f, 2.0f, 3.0f}, 0.03f);
    b.Colour(WOOD_DARK);
    for (float x : {-1.8f, 1.8f}) {
        for (float z : {-1.2f, 1.8f}) {
            b.Box({x, 1.2f, z}, {0.18f, 2.05f, 0.18f}, 0.03f);
        }
    }
    b.Box({0, 2.2f, -1.2f}, {3.75f, 0.16f, 0.18f}, 0.03f);
    b.Colour(RED_DARK);
    b.Gable({0, 2.75f, 0.3f}, {4.1f, 1.0f, 3.6f});
    b.Colour(RED);
    b.Box({0, 3.27f, 0.3f}, {4.2f, 0.1f, 0.18f}, 0.03f);
    // Double door with braces.
    b.Colour(WOOD);
    b.Box({0, 0.95f, -1.24f}, {1.5f, 1.5f, 0.08f}, 0.02f);
    b.Colour(WOOD_DARK);
    b.Box({0, 0.95f, -1.3f}, {0.06f, 1.5f, 0.05f});
    TiltedBox(b, {-0.37f, 0.95f, -1.3f}, {0.08f, 1.6f, 0.04f}, {0, 0, 1}, 26.0f);
    TiltedBox(b, {0.37f, 0.95f, -1.3f}, {0.08f, 1.6f, 0.04f}, {0, 0, 1}, -26.0f);
    // Sign with a sand heap over the door.
    b.Colour(WOOD_LIGHT);
    b.Box({0, 2.0f, -1.3f}, {1.0f, 0.36f, 0.06f}, 0.03f);
    b.Colour(SAND);
    b.Sphere({0, 1.95f, -1.36f}, {0.3f, 0.14f, 0.04f}, 8, 4, false);
    // Sacks stacked by the door.
    Sack(b, {-1.4f, 0.2f, -1.75f}, 0.6f);
    Sack(b, {-0.9f, 0.2f, -1.85f}, 0.55f);
    Sack(b, {-1.15f, 0.65f, -1.8f}, 0.5f);
    Sack(b, {1.3f, 0.2f, -1.8f}, 0.6f);
    Sack(b, {1.75f, 0.2f, -1.45f}, 0.5f);
    b.Colour(WOOD);
    b.Box({1.6f, 0.45f, 2.2f}, {0.7f, 0.5f, 0.6f}, 0.04f);
    return {b.Build(), {}, "Storage: a red-roofed warehouse with a double door and sacks of sand"};
}

// A gear standing upright facing -z: a disc, teeth round it and a hub.
void Gear(MeshBuilder& b, glm::vec3 centre, float radius, int teeth, int colour, int hub) {
    b.Colour(colour);
    Plate(b, centre, radius, 0.16f, teeth * 2);
    for (int i = 0; i < teeth; ++i) {
        const float a = 2 * PI * static_cast<float>(i) / static_cast<float>(teeth);
        const glm::mat4 saved = b.Transform();
        b.SetTransform(saved * Pose(centre + glm::vec3(std::cos(a), std::sin(a), 0) * radius, {0, 0, 1},
                                    a * 180.0f / PI));
        b.Box({0, 0, 0.08f}, {radius * 0.36f, radius * 0.3f, 0.16f}, 0.02f);
        b.SetTransform(saved);
    }
    b.Colour(hub);
    Plate(b, centre - glm::vec3(0, 0, 0.03f), radius * 0.45f, 0.04f, 12);
}

ArtModel LevelUp() {
    MeshBuilder b("Level_up");
    b.Colour(STONE);
    b.Box({0, 0.1f, 0.4f}, {3.8f, 0.2f, 3.2f}, 0.05f);
    b.Colour(STONE_LIGHT);
    b.Box({0, 1.05f, 0.5f}, {3.4f, 1.8f, 2.6f}, 0.05f);
    b.Colour(BLUE);
    b.Gable({0, 2.4f, 0.5f}, {3.8f, 0.9f, 3.1f});
    b.Colour(STONE_DARK);
    b.Box({1.1f, 2.7f, 1.2f}, {0.4f, 1.0f, 0.4f}, 0.04f);
    // Wide workshop opening and a window.
    b.Colour(WOOD_DARK);
    b.Box({-0.5f, 0.8f, -0.8f}, {1.4f, 1.3f, 0.05f}, 0.02f);
    b.Colour(GLASS);
    b.Box({1.0f, 1.2f, -0.8f}, {0.7f, 0.55f, 0.05f}, 0.02f);
    b.Colour(WHITE);
    b.Box({1.0f, 1.2f, -0.83f}, {0.06f, 0.55f, 0.03f});
    // The big gear sign over the door, with a green arrow pointing up.
    b.Colour(WOOD_DARK);
    b.Box({-0.5f, 2.5f, -0.78f}, {0.16f, 1.0f, 0.16f}, 0.03f);
    Gear(b, {-0.5f, 3.2f, -1.0f}, 0.75f, 10, GOLD, GOLD_DARK);
    b.Colour(GRASS);
    b.Box({-0.5f, 3.08f, -1.07f}, {0.16f, 0.4f, 0.04f});
    const glm::mat4 saved = b.Transform();
    b.SetTransform(Pose({-0.5f, 3.4f, -1.07f}, {0, 0, 1}, 0.0f));
    b.Loft({{-0.24f, -0.02f}, {0.24f, -0.02f}, {0.0f, 0.02f}}, 0,
           {{-0.01f, -0.02f}, {0.01f, -0.02f}, {0.0f, 0.02f}}, 0.0f);
    b.SetTransform(saved);
    b.Wedge({-0.62f, 3.42f, -1.07f}, {0.24f, 0.2f, 0.04f}, {1, 0});
    b.SetTransform(Pose({-0.38f, 3.42f, -1.07f}, {0, 1, 0}, 180.0f));
    b.Wedge({0, 0, 0}, {0.24f, 0.2f, 0.04f}, {1, 0});
    b.SetTransform(saved);
    // Anvil and toolbox out front.
    b.Colour(WOOD);
    b.Box({1.2f, 0.35f, -1.5f}, {0.45f, 0.3f, 0.45f}, 0.03f);
    b.Colour(IRON);
    b.Box({1.2f, 0.58f, -1.5f}, {0.6f, 0.16f, 0.3f}, 0.03f);
    b.Colour(RED);
    b.Box({-1.5f, 0.35f, -1.4f}, {0.6f, 0.3f, 0.35f}, 0.04f);
    b.Colour(IRON);
    b.Box({-1.5f, 0.55f, -1.4f}, {0.3f, 0.08f, 0.05f});
    return {b.Build(), {}, "Upgrade shop: a stone workshop with a big golden gear sign and an up arrow"};
}

std::vector<glm::vec2> Square(float half, glm::vec2 c = {0, 0}) {
    return {c + glm::vec2(-half, -half), c + glm::vec2(half, -half), c + glm::vec2(half, half),
            c + glm::vec2(-half, half)};
}

ArtModel AutoQuarry() {
    MeshBuilder b("AutoQuarry");
    b.Colour(STONE_DARK);
    b.Box({0, 0.12f, 0.3f}, {3.6f, 0.24f, 3.2f}, 0.06f);
    b.Colour(ORANGE);
    b.Box({0, 0.95f, 0.6f}, {2.2f, 1.45f, 1.8f}, 0.12f);
    b.Colour(YELLOW);
    b.Box({0, 0.75f, -0.32f}, {1.6f, 0.2f, 0.06f});
    b.Box({0, 1.15f, -0.32f}, {1.6f, 0.2f, 0.06f});
    // Hopper on top with sand in it.
    b.Colour(STONE);
    b.Loft(Square(0.45f, {0, 0.7f}), 1.65f, Square(0.95f, {0, 0.7f}), 2.6f);
    b.Colour(SAND);
    b.Loft(Square(0.88f, {0, 0.7f}), 2.45f, Square(0.55f, {0, 0.7f}), 2.7f);
    // Chute down to the front and the heap it fills.
    b.Colour(IRON);
    TiltedBox(b, {0, 0.62f, -0.75f}, {0.7f, 0.08f, 1.3f}, {1, 0, 0}, 28.0f);
    b.Colour(STONE_DARK);
    for (float x : {-0.37f, 0.37f}) {
        TiltedBox(b, {x, 0.7f, -0.75f}, {0.06f, 0.16f, 1.3f}, {1, 0, 0}, 28.0f);
    }
    b.Colour(SAND);
    b.Rock({0, 0.24f, -1.55f}, {0.7f, 0.3f, 0.5f}, 9, 4, 77);
    b.Colour(SAND_LIGHT);
    b.Rock({0.15f, 0.42f, -1.5f}, {0.35f, 0.18f, 0.3f}, 7, 4, 78);
    // Side wheel, exhaust stack and a control box.
    const glm::mat4 saved = b.Transform();
    b.SetTransform(Pose({1.1f, 1.0f, 0.6f}, {0, 1, 0}, -90.0f));
    b.Colour(IRON);
    Plate(b, {0, 0, 0}, 0.5f, 0.14f, 14);
    b.Colour(GOLD);
    Plate(b, {0, 0, -0.05f}, 0.18f, 0.06f, 8);
    b.SetTransform(saved);
    b.Colour(IRON);
    b.Cylinder({-0.75f, 1.6f, 1.2f}, 0.14f, 0.14f, 1.3f, 8);
    b.Colour(STONE_DARK);
    b.Cylinder({-0.75f, 2.9f, 1.2f}, 0.2f, 0.17f, 0.15f, 8);
    b.Colour(BLUE);
    b.Box({1.35f, 0.55f, -0.5f}, {0.4f, 0.6f, 0.35f}, 0.05f);
    b.Colour(RED);
    b.Sphere({1.35f, 0.72f, -0.69f}, glm::vec3(0.06f), 6, 4);
    b.Colour(LIME);
    b.Sphere({1.35f, 0.52f, -0.69f}, glm::vec3(0.06f), 6, 4);
    return {b.Build(),
            {},
            "Sand generator: an orange machine with a hopper of sand, a chute and a heap at its foot"};
}

} // namespace

std::vector<ArtModel> BuildBuildings() {
    return {Shop(), Bridge(), Wharf(), Boat(), Storage(), LevelUp(), AutoQuarry()};
}

} // namespace QuarnArt
