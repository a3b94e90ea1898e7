/*
 * Builds two figures that share one body and differ in their outfits, plus a set of sand piles for
 * the basket on their backs. Each figure is modelled in place as named mesh groups, then described
 * by a parts table that ties those names to pivot points and to one another. The joint constants
 * feed both halves, so moving one shifts the pivot, while most of the box positions are literals
 * that must be moved by hand. The piles are modelled round their own origin instead.
 */
#include "ArtModel.h"

#include <fmt/format.h>

namespace QuarnArt {
namespace {

// Joint positions shared by the digger, the worker and their sidecars (model space, metres).
constexpr glm::vec3 HIP{0.0f, 0.78f, 0.0f};
constexpr glm::vec3 NECK{0.0f, 1.27f, 0.0f};
constexpr glm::vec3 SHOULDER_L{-0.31f, 1.2f, 0.0f};
constexpr glm::vec3 SHOULDER_R{0.31f, 1.2f, 0.0f};
constexpr glm::vec3 HIP_L{-0.12f, 0.76f, 0.0f};
constexpr glm::vec3 HIP_R{0.12f, 0.76f, 0.0f};
constexpr glm::vec3 HAND_R{0.31f, 0.78f, 0.05f};
// Lies 0.025 above the basket's rim, whose top is at 1.275. The smallest pile reaches at least
// 0.04 below its origin, so it still sinks into the basket.
constexpr glm::vec3 SOIL{0.0f, 1.3f, -0.26f};
constexpr glm::vec3 BLADE_TIP{0.31f, 0.05f, 0.64f};
// The shaft runs from the blade up and back through the right hand.
constexpr glm::vec3 SHAFT_BASE{0.31f, 0.33f, 0.44f};
// Tilting by -40 degrees about x leans the top of the shaft towards -z. About 0.59 along it from
// SHAFT_BASE the shaft reaches y 0.78, z 0.06, which is next to HAND_R. Changing the tilt or the
// base means moving HAND_R and BLADE_TIP too.
constexpr float SHAFT_TILT = -40.0f;

// Colours are the values given to MeshBuilder::Colour. BuildCharacters fills this by position, so
// the field order matters.
struct Outfit {
    int shirt;
    int trousers;
    int hat;
    bool cap; // a cap with a visor instead of a helmet with a brim
    int vest; // -1 for none
};

// Only x varies between the legs. The trouser box spans y 0.18 to 0.76, ending at the hip pivot,
// and the boot's sole rests on y = 0.
void Leg(MeshBuilder& b, const char* name, float x, const Outfit& o) {
    b.Group(name);
    b.Colour(o.trousers);
    b.Box({x, 0.47f, 0.0f}, {0.17f, 0.58f, 0.2f}, 0.035f);
    b.Colour(BOOT);
    b.Box({x, 0.08f, 0.03f}, {0.2f, 0.16f, 0.3f}, 0.045f);
}

void Arm(MeshBuilder& b, const char* name, float x, const Outfit& o) {
    b.Group(name);
    b.Colour(o.shirt);
    b.Box({x, 1.05f, 0.0f}, {0.13f, 0.34f, 0.14f}, 0.04f);
    b.Colour(SKIN);
    b.Box({x, 0.86f, 0.0f}, {0.11f, 0.14f, 0.12f}, 0.03f);
    b.Sphere({x, 0.76f, 0.02f}, glm::vec3(0.075f), 8, 5);
}

void Body(MeshBuilder& b, const Outfit& o) {
    b.Group("Body");
    b.Colour(o.shirt);
    b.Box({0.0f, 1.04f, 0.0f}, {0.46f, 0.48f, 0.3f}, 0.08f);
    b.Colour(o.trousers);
    b.Box({0.0f, 0.8f, 0.0f}, {0.42f, 0.14f, 0.27f}, 0.05f);
    b.Colour(WOOD_DARK);
    b.Box({0.0f, 0.86f, 0.0f}, {0.47f, 0.06f, 0.31f}, 0.02f);
    b.Colour(GOLD);
    b.Box({0.0f, 0.86f, 0.155f}, {0.08f, 0.07f, 0.02f});
    // The vest is 0.03 wider and deeper than the shirt, and the bands 0.01 more again, so the
    // layers never share a surface and flicker.
    if (o.vest >= 0) {
        b.Colour(o.vest);
        b.Box({0.0f, 1.06f, 0.0f}, {0.49f, 0.4f, 0.33f}, 0.07f);
        b.Colour(SILVER);
        b.Box({0.0f, 1.0f, 0.0f}, {0.5f, 0.05f, 0.34f});
        b.Box({0.0f, 1.13f, 0.0f}, {0.5f, 0.05f, 0.34f});
    }
    // The basket on the back that the sand piles sit in.
    b.Colour(WOOD);
    // The front face at z -0.17 just meets the back of the vest's bands, so one basket fits both
    // outfits.
    b.Box({0.0f, 1.06f, -0.25f}, {0.38f, 0.4f, 0.16f}, 0.04f);
    b.Colour(WOOD_LIGHT);
    b.Box({0.0f, 1.25f, -0.25f}, {0.4f, 0.05f, 0.18f}, 0.015f);
    b.Colour(WOOD_DARK);
    for (float x : {-0.14f, 0.14f}) {
        b.Box({x, 1.12f, -0.14f}, {0.05f, 0.3f, 0.03f});
    }
}

void Head(MeshBuilder& b, const Outfit& o) {
    b.Group("Head");
    b.Colour(SKIN);
    b.Box({0.0f, 1.3f, 0.0f}, {0.12f, 0.08f, 0.12f});
    b.Sphere({0.0f, 1.42f, 0.0f}, {0.17f, 0.16f, 0.16f}, 10, 7);
    b.Colour(SKIN_DARK);
    b.Sphere({0.0f, 1.4f, 0.16f}, glm::vec3(0.035f), 6, 4);
    b.Colour(INK);
    for (float x : {-0.065f, 0.065f}) {
        // The head curves back to about z 0.145 here. The box runs from 0.138 to 0.158, so it
        // shows in front while its back stays buried.
        b.Box({x, 1.45f, 0.148f}, {0.03f, 0.045f, 0.02f}, 0.008f);
    }
    b.Colour(o.hat);
    if (o.cap) {
        // A whole ellipsoid, but below about y 1.46 it runs inside the head, so just the upper
        // part shows.
        b.Sphere({0.0f, 1.5f, 0.0f}, {0.175f, 0.12f, 0.17f}, 10, 6);
        b.Box({0.0f, 1.51f, 0.17f}, {0.24f, 0.025f, 0.14f}, 0.01f);
        b.Colour(WHITE);
        b.Sphere({0.0f, 1.625f, 0.0f}, glm::vec3(0.025f), 6, 4);
    } else {
        b.Sphere({0.0f, 1.5f, 0.0f}, {0.19f, 0.14f, 0.19f}, 12, 6);
        b.Cylinder({0.0f, 1.49f, 0.0f}, 0.23f, 0.23f, 0.025f, 14);
        b.Colour(GOLD_DARK);
        b.Box({0.0f, 1.61f, 0.0f}, {0.05f, 0.05f, 0.36f}, 0.015f);
        b.Colour(WHITE);
        b.Cylinder({0.0f, 1.53f, 0.17f}, 0.04f, 0.04f, 0.03f, 8);
    }
}

// The shovel in the right hand: shaft, grip and blade, in group `group` (its own material).
void Shovel(MeshBuilder& b, const std::string& group, int shaft, int blade) {
    b.Group(group);
    const glm::mat4 saved = b.Transform();
    // Pose is on the right, so local points are tilted first and then follow the caller's
    // transform. Below, local y runs up the shaft and negative y is the blade.
    b.SetTransform(saved * Pose(SHAFT_BASE, {1, 0, 0}, SHAFT_TILT));
    b.Colour(shaft);
    b.Cylinder({0.0f, 0.0f, 0.0f}, 0.025f, 0.025f, 0.95f, 8);
    b.Box({0.0f, 0.96f, 0.0f}, {0.16f, 0.045f, 0.05f}, 0.015f);
    b.Colour(blade);
    b.Box({0.0f, -0.17f, 0.0f}, {0.24f, 0.3f, 0.03f}, 0.012f);
    b.Wedge({0.0f, -0.36f, 0.0f}, {0.24f, 0.08f, 0.03f}, {0, 1});
    b.Box({0.0f, 0.0f, 0.0f}, {0.07f, 0.08f, 0.05f}, 0.01f);
    // Without this, whatever is drawn next would be tilted as well.
    b.SetTransform(saved);
}

// Names given to Group while building must match those in the parts table, since nothing here
// checks them against each other.
ArtModel Character(const std::string& name, const Outfit& outfit, const std::string& description) {
    MeshBuilder b(name);
    Body(b, outfit);
    Head(b, outfit);
    Arm(b, "ArmL", SHOULDER_L.x, outfit);
    Arm(b, "ArmR", SHOULDER_R.x, outfit);
    Leg(b, "LegL", HIP_L.x, outfit);
    Leg(b, "LegR", HIP_R.x, outfit);
    Shovel(b, "Shovel", WOOD, SILVER_DARK);
    ArtModel model{b.Build(), {}, description};
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    parts.push_back(PartEntry("Body", HIP, ""));
    parts.push_back(PartEntry("Head", NECK, "Body"));
    parts.push_back(PartEntry("ArmL", SHOULDER_L, "Body"));
    parts.push_back(PartEntry("ArmR", SHOULDER_R, "Body"));
    // Shovel names ArmR, which names Body, while the legs name nothing and so do not hang from
    // Body. Each entry follows the one it refers to.
    parts.push_back(PartEntry("Shovel", HAND_R, "ArmR"));
    parts.push_back(PartEntry("LegL", HIP_L, ""));
    parts.push_back(PartEntry("LegR", HIP_R, ""));
    // The two Dummy entries are bare points: no mesh group has their names.
    parts.push_back(PartEntry("Dummy_Soil", SOIL, "Body", false));
    parts.push_back(PartEntry("Dummy_DigSmoke", BLADE_TIP, "Shovel", false));
    model.parts["model"] = name;
    model.parts["space"] = "model space, metres; groups are authored in place, pivots are the joints";
    model.parts["parts"] = parts;
    return model;
}

// Twelve piles that grow with the bag: each is authored round the Dummy_Soil point.
ArtModel SoilPiles() {
    MeshBuilder b("Soil");
    for (int i = 1; i <= 12; ++i) {
        b.Group(fmt::format("Soil_{:02d}", i));
        // Runs from 0 for the first pile to 1 for the twelfth, so the base lump grows from 0.14 x
        // 0.05 x 0.07 to 0.2 x 0.12 x 0.09 in radii.
        const float t = static_cast<float>(i - 1) / 11.0f;
        b.Colour(SAND);
        b.Rock({0.0f, 0.0f, 0.0f}, {0.14f + 0.06f * t, 0.05f + 0.07f * t, 0.07f + 0.02f * t}, 8, 4,
               static_cast<uint32_t>(i));
        // Piles 1 to 4 have one lump, 5 to 8 two and 9 to 12 three. Each added lump is centred
        // higher as t grows, to keep up with the base, and has its own seed so the shapes differ.
        if (i > 4) {
            b.Colour(SAND_LIGHT);
            b.Rock({0.04f, 0.05f + 0.06f * t, 0.0f}, {0.1f + 0.05f * t, 0.05f + 0.06f * t, 0.07f}, 7, 4,
                   static_cast<uint32_t>(i * 31));
        }
        if (i > 8) {
            b.Colour(SAND_DARK);
            b.Rock({-0.05f, 0.1f + 0.1f * t, -0.01f}, {0.08f + 0.04f * t, 0.05f + 0.05f * t, 0.06f}, 7, 4,
                   static_cast<uint32_t>(i * 57));
        }
    }
    return {b.Build(),
            {},
            "Sand piles carried on the back, growing from Soil_01 (a handful) to Soil_12 (full); "
            "authored round their own origin, which goes at the Dummy_Soil node of Man or Ai"};
}

} // namespace

std::vector<ArtModel> BuildCharacters() {
    std::vector<ArtModel> models;
    models.push_back(
        Character("Man", {SHIRT, TROUSERS, HELMET, false, -1},
                  "The digger: blue shirt, yellow helmet, basket on the back, shovel in the right hand"));
    models.push_back(Character("Ai", {WHITE, DENIM, CAP, true, VEST},
                               "The worker: the digger's build with an orange safety vest and a green cap"));
    models.push_back(SoilPiles());
    return models;
}

} // namespace QuarnArt
