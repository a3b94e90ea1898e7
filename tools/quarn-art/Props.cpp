#include "ArtMath.h"
#include "ArtModel.h"

#include <cmath>

namespace QuarnArt {
namespace {

// Leaves the part data empty; Chest is the one prop that fills it in afterwards.
ArtModel Model(MeshBuilder& b, const std::string& description) {
    return {b.Build(), {}, description};
}

ArtModel RoundTree() {
    MeshBuilder b("Tree");
    b.Colour(WOOD);
    b.Cylinder({0, 0, 0}, 0.22f, 0.15f, 1.4f, 7, false);
    b.Colour(GRASS);
    // The crown's nominal underside is 1.9 - 0.8 = 1.1, so the 1.4 trunk ends inside it. The last
    // argument of each Rock is a seed, different per lump so that their bumps differ.
    b.Rock({0, 1.9f, 0}, {0.95f, 0.8f, 0.95f}, 9, 6, 11);
    b.Colour(GRASS_LIGHT);
    b.Rock({0.35f, 2.35f, -0.2f}, {0.55f, 0.5f, 0.55f}, 8, 5, 12);
    b.Colour(GRASS_DARK);
    b.Rock({-0.55f, 1.6f, 0.3f}, {0.5f, 0.45f, 0.5f}, 8, 5, 13);
    return Model(b, "Round leafy tree, about 3 m tall");
}

ArtModel PineTree() {
    MeshBuilder b("Tree_02");
    b.Colour(WOOD_DARK);
    b.Cylinder({0, 0, 0}, 0.16f, 0.12f, 0.9f, 6, false);
    const float radii[3] = {0.95f, 0.75f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        b.Colour(i == 1 ? GRASS : GRASS_DARK);
        // Cones start 0.75 apart but are 1.3 tall, so each tip ends 0.55 inside the next cone. The
        // trunk, 0.9 high, likewise ends inside the lowest, which starts at 0.7.
        b.Cylinder({0, 0.7f + 0.75f * static_cast<float>(i), 0}, radii[i], 0.0f, 1.3f, 8, false);
    }
    return Model(b, "Pine: three stacked cones, about 3.4 m tall");
}

ArtModel AutumnTree() {
    MeshBuilder b("Tree_03");
    b.Colour(WOOD);
    b.Cylinder({0, 0, 0}, 0.18f, 0.12f, 1.7f, 6, false);
    // Turning by -45 degrees about z leans +y toward +x, so the branch ends near (0.53, 1.63, 0),
    // inside the orange side crown added below.
    b.SetTransform(Pose({0.0f, 1.1f, 0.0f}, {0, 0, 1}, -45.0f));
    b.Cylinder({0, 0, 0}, 0.08f, 0.05f, 0.75f, 5, false);
    b.ResetTransform();
    b.Colour(LEAF_ORANGE);
    b.Rock({0, 2.35f, 0}, {0.8f, 0.95f, 0.8f}, 7, 5, 31);
    b.Colour(ORANGE);
    b.Rock({0.6f, 1.75f, 0.05f}, {0.45f, 0.4f, 0.45f}, 6, 4, 32);
    b.Colour(YELLOW);
    b.Rock({-0.35f, 2.9f, -0.3f}, {0.42f, 0.4f, 0.42f}, 6, 4, 33);
    return Model(b, "Autumn tree: orange and yellow faceted crowns, about 3.3 m tall");
}

// Both bushes share the same lumps. The flowering one uses darker greens and adds blossoms.
ArtModel Bush(const std::string& name, bool flowers) {
    MeshBuilder b(name);
    const glm::vec3 lumps[4] = {
        {0, 0.32f, 0}, {0.38f, 0.25f, 0.1f}, {-0.35f, 0.24f, -0.05f}, {0.05f, 0.22f, 0.35f}};
    for (int i = 0; i < 4; ++i) {
        b.Colour(flowers ? (i % 2 ? GRASS_DARK : GRASS) : (i % 2 ? GRASS : GRASS_LIGHT));
        const float r = i == 0 ? 0.45f : 0.32f;
        // Seeds are 40 to 43 for the plain bush and 50 to 53 for the flowering one, so the two
        // don't have identical bumps.
        b.Rock(lumps[i], {r, r * 0.85f, r}, 7, 4, static_cast<uint32_t>(40 + i + (flowers ? 10 : 0)));
    }
    if (flowers) {
        const glm::vec3 spots[6] = {{0.1f, 0.75f, -0.1f}, {-0.3f, 0.5f, -0.3f}, {0.45f, 0.5f, -0.15f},
                                    {-0.1f, 0.55f, 0.4f}, {0.3f, 0.4f, 0.42f},  {-0.55f, 0.35f, 0.1f}};
        for (int i = 0; i < 6; ++i) {
            // The six blossoms cycle through three colours, two of each.
            b.Colour(i % 3 == 0 ? WHITE : (i % 3 == 1 ? PINK : YELLOW));
            b.Sphere(spots[i], glm::vec3(0.08f), 6, 4, false);
        }
    }
    return Model(b, flowers ? "Flowering bush with white, pink and yellow blossoms" : "Round green bush");
}

ArtModel Rocks() {
    MeshBuilder b("Rock_01");
    b.Colour(STONE);
    // All three stones reach below y = 0, this one nominally to -0.15, so they look bedded in the
    // ground.
    b.Rock({0, 0.35f, 0}, {0.7f, 0.5f, 0.6f}, 7, 5, 61);
    b.Colour(STONE_LIGHT);
    b.Rock({0.6f, 0.2f, -0.3f}, {0.35f, 0.28f, 0.32f}, 6, 4, 62);
    b.Colour(STONE_DARK);
    b.Rock({-0.55f, 0.15f, 0.35f}, {0.28f, 0.2f, 0.25f}, 6, 4, 63);
    return Model(b, "A grey boulder with two small stones");
}

ArtModel Chest() {
    MeshBuilder b("Treasure_box");
    const float h = 0.5f, d = 0.7f, w = 1.0f;
    b.Group("box");
    b.Colour(WOOD);
    b.Box({0, h * 0.5f, 0}, {w, h, d}, 0.04f);
    b.Colour(GOLD_DARK);
    for (float x : {-0.36f, 0.36f}) {
        // Slightly larger than the body, by 0.01 in height and 0.02 in depth, so that the band's
        // faces don't coincide with the wood and flicker.
        b.Box({x, h * 0.5f, 0}, {0.1f, h + 0.01f, d + 0.02f});
    }
    b.Colour(GOLD);
    // The latch is on the -z side, which makes that the front; the hinge is at +z.
    b.Box({0, h - 0.06f, -d * 0.5f - 0.02f}, {0.16f, 0.18f, 0.05f}, 0.02f);
    // The lid ("upbox") swings about its back edge.
    b.Group("upbox");
    // Turns the cylinder's +y axis to +x and starts it at x = -0.5, so it spans the chest's width.
    // Its centre line is at the rim: the upper half forms the lid, the lower half lies within the
    // box.
    b.SetTransform(Pose({-w * 0.5f, h, 0}, {0, 0, 1}, -90.0f));
    b.Colour(WOOD_LIGHT);
    b.Cylinder({0, 0, 0}, d * 0.5f, d * 0.5f, w, 10, false);
    b.Colour(GOLD_DARK);
    for (float x : {0.14f, 0.86f}) {
        // The loop's x is a distance along the turned cylinder: 0.14 and 0.86 from the left end
        // are -0.36 and 0.36 in the model, in line with the bands on the body.
        b.Cylinder({0, x - 0.05f, 0}, d * 0.5f + 0.015f, d * 0.5f + 0.015f, 0.1f, 10, false);
    }
    // The plate below is given in model space, so the lid's rotation must go first. The group
    // stays upbox, which keeps the plate with the lid.
    b.ResetTransform();
    b.Colour(GOLD);
    b.Box({0, h + 0.05f, -d * 0.5f - 0.02f}, {0.14f, 0.12f, 0.05f}, 0.02f);
    ArtModel model = Model(b, "Treasure chest; the lid upbox swings open about its back edge");
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    parts.push_back(PartEntry("box", {0, 0, 0}, ""));
    // The pivot is the back rim, (0, 0.5, 0.35), in model space. The first two names must match
    // the groups above; Effect_dummy has no triangles of its own.
    parts.push_back(PartEntry("upbox", {0, h, d * 0.5f}, ""));
    parts.push_back(PartEntry("Effect_dummy", {0, h + 0.1f, 0}, "", false));
    model.parts["model"] = "Treasure_box";
    model.parts["space"] = "model space, metres; upbox's pivot is the hinge";
    model.parts["parts"] = parts;
    return model;
}

ArtModel Nugget() {
    MeshBuilder b("DropGold");
    b.Colour(GOLD);
    // Centre height equals the vertical radius, so the lump nominally rests on y = 0.
    b.Rock({0, 0.13f, 0}, {0.2f, 0.13f, 0.16f}, 7, 4, 71);
    b.Colour(YELLOW);
    b.Rock({0.12f, 0.08f, 0.1f}, {0.09f, 0.07f, 0.08f}, 5, 3, 72);
    return Model(b, "Gold nugget drop, about 0.4 m across");
}

ArtModel SandClump() {
    MeshBuilder b("DropSand");
    b.Colour(SAND);
    b.Rock({0, 0.12f, 0}, {0.22f, 0.12f, 0.2f}, 7, 4, 81);
    b.Colour(SAND_LIGHT);
    b.Rock({-0.08f, 0.18f, 0.04f}, {0.11f, 0.08f, 0.1f}, 5, 3, 82);
    return Model(b, "Sand clump drop, about 0.45 m across");
}

ArtModel Cup() {
    MeshBuilder b("Prize_cup");
    b.Colour(WOOD_DARK);
    b.Box({0, 0.08f, 0}, {0.34f, 0.16f, 0.34f}, 0.03f);
    b.Colour(GOLD_DARK);
    b.Cylinder({0, 0.16f, 0}, 0.12f, 0.05f, 0.1f, 10);
    b.Cylinder({0, 0.26f, 0}, 0.04f, 0.04f, 0.14f, 8);
    b.Colour(GOLD);
    // Starts 0.01 below the stem's top at 0.40, so no gap shows between them.
    b.Cylinder({0, 0.39f, 0}, 0.07f, 0.24f, 0.33f, 12);
    for (float x : {-0.25f, 0.25f}) {
        // A ring lies flat by default; 90 degrees about x stands it upright as a handle. The
        // bowl's radius is about 0.158 at this height and the handle reaches in to 0.14, so the
        // two join.
        b.SetTransform(Pose({x, 0.56f, 0}, {1, 0, 0}, 90.0f));
        b.Ring({0, 0, 0}, 0.07f, 0.11f, 0.04f, 8);
    }
    b.ResetTransform();
    b.Colour(RED);
    b.Sphere({0, 0.56f, -0.18f}, glm::vec3(0.04f), 6, 4, false);
    return Model(b, "Prize cup treasure");
}

ArtModel Crown() {
    MeshBuilder b("Crown");
    b.Colour(GOLD);
    b.Ring({0, 0, 0}, 0.2f, 0.26f, 0.16f, 16);
    for (int i = 0; i < 6; ++i) {
        const float a = 2 * PI * static_cast<float>(i) / 6.0f;
        // 0.23 is midway between the ring's radii of 0.2 and 0.26, so each spike stands in the
        // middle of the band.
        const glm::vec3 at(0.23f * std::cos(a), 0.16f, 0.23f * std::sin(a));
        b.Colour(GOLD);
        b.Cylinder(at, 0.06f, 0.0f, 0.17f, 5, false);
        b.Colour(YELLOW);
        b.Sphere(at + glm::vec3(0, 0.18f, 0), glm::vec3(0.03f), 5, 3, false);
        b.Colour(i % 2 ? RED : BLUE);
        // PI / 6 is half of the 60 degree step between spikes, which puts each gem between two of
        // them, on the outer face.
        b.Sphere(glm::vec3(0.26f * std::cos(a + PI / 6), 0.08f, 0.26f * std::sin(a + PI / 6)),
                 glm::vec3(0.035f), 5, 3, false);
    }
    return Model(b, "Crown treasure with red and blue gems");
}

// Shared by both shovels: `metal` colours the blade, `dark` the shaft and grip.
ArtModel ShovelDrop(const std::string& name, int metal, int dark) {
    MeshBuilder b(name);
    b.Group("Shovel");
    // Stays in force for every part below, so the shovel is modelled upright and leans as a whole,
    // its grip toward +x.
    b.SetTransform(Pose({0, 0.1f, 0}, {0, 0, 1}, -25.0f));
    b.Colour(dark);
    b.Cylinder({0, 0.3f, 0}, 0.03f, 0.03f, 0.75f, 8);
    b.Box({0, 1.06f, 0}, {0.18f, 0.05f, 0.06f}, 0.015f);
    b.Colour(metal);
    b.Box({0, 0.16f, 0}, {0.28f, 0.32f, 0.04f}, 0.015f);
    // Continues the blade downward from y = 0 to -0.08 as a tapering edge.
    b.Wedge({0, -0.04f, 0}, {0.28f, 0.08f, 0.04f}, {0, 1});
    return Model(b, name == "GoldShovel" ? "Gold shovel power-up" : "Silver shovel power-up");
}

ArtModel CoinBag() {
    MeshBuilder b("CoinBag");
    b.Group("Bag");
    b.Colour(SACK);
    // Radius and centre height are both 0.24, so the sack touches the ground.
    b.Sphere({0, 0.24f, 0}, {0.26f, 0.24f, 0.24f}, 10, 6, false);
    b.Colour(ROPE);
    b.Cylinder({0, 0.44f, 0}, 0.1f, 0.07f, 0.08f, 8);
    b.Colour(SACK);
    b.Cylinder({0, 0.51f, 0}, 0.06f, 0.14f, 0.11f, 8);
    b.Colour(GOLD);
    // Turns +y to -z, so the coin's flat side faces the front.
    b.SetTransform(Pose({0, 0.24f, -0.25f}, {1, 0, 0}, -90.0f));
    b.Cylinder({0, 0, 0}, 0.1f, 0.1f, 0.02f, 10);
    b.ResetTransform();
    // A coin that floats and spins above the bag.
    b.Group("Top");
    b.SetTransform(Pose({0, 0.86f, 0}, {1, 0, 0}, -90.0f));
    b.Colour(GOLD);
    // Starting at -0.03 with a height of 0.06 centres the coin on the pose's origin.
    b.Cylinder({0, -0.03f, 0}, 0.16f, 0.16f, 0.06f, 14);
    b.Colour(GOLD_DARK);
    // 0.01 thicker than the coin, so the darker disc shows by 0.005 on both sides.
    b.Cylinder({0, -0.035f, 0}, 0.1f, 0.1f, 0.07f, 10);
    return Model(b, "Coin bag power-up; Top is the floating coin above it");
}

ArtModel CostItem() {
    MeshBuilder b("CostItem");
    b.Group("Disc");
    b.Colour(GOLD);
    b.Cylinder({0, 0, 0}, 0.5f, 0.5f, 0.06f, 20);
    b.Colour(YELLOW);
    b.Cylinder({0, 0.06f, 0}, 0.36f, 0.36f, 0.01f, 20);
    b.Group("Ring");
    b.Colour(GOLD_DARK);
    // The inner radius equals the disc's 0.5, so the two groups meet without a gap.
    b.Ring({0, 0, 0}, 0.5f, 0.6f, 0.1f, 20);
    return Model(b, "Price marker: a flat coin (Disc, radius 0.5) in a ring (Ring), lying on the ground");
}

ArtModel HoleRing() {
    MeshBuilder b("HoleRing");
    b.Colour(SAND_DARK);
    b.Ring({0, 0, 0}, 1.0f, 1.18f, 0.08f, 24);
    b.Colour(SAND);
    b.Ring({0, 0, 0}, 1.18f, 1.32f, 0.04f, 24);
    for (int i = 0; i < 9; ++i) {
        // Nine pebbles at 40 degree steps, with every odd one moved on by 12 degrees, so gaps
        // alternate between 52 and 28 and the lip looks less regular.
        const float a = 2 * PI * (static_cast<float>(i) + 0.3f * static_cast<float>(i % 2)) / 9.0f;
        b.Colour(i % 3 ? SAND : SAND_LIGHT);
        b.Rock({1.12f * std::cos(a), 0.06f, 1.12f * std::sin(a)}, {0.13f, 0.07f, 0.11f}, 5, 3,
               static_cast<uint32_t>(90 + i));
    }
    return Model(b, "Opening ring of a hole: a sandy lip round a radius-1 opening, at ground level");
}

} // namespace

// The names passed here become mesh names. ShovelDrop also compares its name with "GoldShovel" to
// choose the description, so renaming that one means changing both places.
std::vector<ArtModel> BuildProps() {
    return {RoundTree(),
            PineTree(),
            AutumnTree(),
            Bush("Bush", false),
            Bush("Bush_02", true),
            Rocks(),
            Chest(),
            Nugget(),
            SandClump(),
            Cup(),
            Crown(),
            ShovelDrop("GoldShovel", GOLD, GOLD_DARK),
            ShovelDrop("SilverShovel", SILVER, SILVER_DARK),
            CoinBag(),
            CostItem(),
            HoleRing()};
}

} // namespace QuarnArt
