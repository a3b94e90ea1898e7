// Checks the shipped art content: every model parses as clean OBJ that one palette material
// can draw, sidecars agree with the models, and textures and sprites load at their sizes.
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// QUARN_SOURCE_DIR comes from the build, so the tests read the assets in the source tree whatever
// the working directory is.
const fs::path ASSETS = fs::path(QUARN_SOURCE_DIR) / "assets/Game";

// What the test needs of an OBJ file: lists, triangles (v, vt, vn triples, 0-based) and groups.
struct Obj {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    struct Corner {
        int v, t, n;
    };
    std::vector<std::array<Corner, 3>> triangles;
    // Counted per face, so a group that is named but has no faces gets no entry. Finding a name
    // here therefore means that the group has at least one triangle.
    std::map<std::string, int> groupTriangles;
    std::string error;
};

// Reads line by line and stops at the first bad face, leaving its line number in error. Other
// kinds of line are skipped. A file that can't be opened gives an empty Obj with no error, so
// callers have to notice the lack of triangles or positions themselves.
Obj ReadObj(const fs::path& path) {
    Obj obj;
    std::ifstream in(path);
    // The group name lasts until the next g line; faces before the first one are counted under the
    // empty name.
    std::string line, group;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream s(line);
        std::string key;
        s >> key;
        if (key == "v" || key == "vn") {
            glm::vec3 p;
            s >> p.x >> p.y >> p.z;
            (key == "v" ? obj.positions : obj.normals).push_back(p);
        } else if (key == "vt") {
            glm::vec2 t;
            s >> t.x >> t.y;
            obj.uvs.push_back(t);
        } else if (key == "g") {
            s >> group;
        } else if (key == "f") {
            std::vector<Obj::Corner> corners;
            std::string word;
            while (s >> word) {
                Obj::Corner c{};
                // All three numbers are required: 5//2 stops after the first and is refused, as is
                // a bare 5.
                if (std::sscanf(word.c_str(), "%d/%d/%d", &c.v, &c.t, &c.n) != 3) {
                    obj.error = "line " + std::to_string(lineNo) + ": face corner is not v/vt/vn";
                    return obj;
                }
                // OBJ counts from 1, so 7/3/2 becomes 6, 2, 1. A zero or negative index ends up
                // below 0, which the range checks in the model test refuse.
                corners.push_back({c.v - 1, c.t - 1, c.n - 1});
            }
            // Polygons are refused, not split, so a quad has to be triangulated before it is
            // exported.
            if (corners.size() != 3) {
                obj.error = "line " + std::to_string(lineNo) + ": face is not a triangle";
                return obj;
            }
            obj.triangles.push_back({corners[0], corners[1], corners[2]});
            ++obj.groupTriangles[group];
        }
    }
    return obj;
}

// A missing or malformed file gives a discarded value instead of an exception; test is_discarded
// before using the result.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// Every model the game and its templates ask for, and the groups other code moves by name.
const std::map<std::string, std::vector<std::string>> MODELS = {
    {"Man", {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Shovel"}},
    {"Ai", {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Shovel"}},
    {"Soil", {"Soil_01", "Soil_06", "Soil_12"}},
    {"Shop", {}},
    {"Bridge", {}},
    {"Wharf", {}},
    {"Boat", {"Pier", "Boat"}},
    {"Storage", {}},
    {"Level_up", {}},
    {"AutoQuarry", {}},
    {"Tree", {}},
    {"Tree_02", {}},
    {"Tree_03", {}},
    {"Bush", {}},
    {"Bush_02", {}},
    {"Rock_01", {}},
    {"Treasure_box", {"upbox"}},
    {"DropGold", {}},
    {"DropSand", {}},
    {"Prize_cup", {}},
    {"Crown", {}},
    {"GoldShovel", {"Shovel"}},
    {"SilverShovel", {"Shovel"}},
    {"CoinBag", {"Bag", "Top"}},
    {"CostItem", {"Disc", "Ring"}},
    {"HoleRing", {}},
};

// Checks each listed model for size, named groups, unit normals, swatch coordinates, valid indices
// and winding. An ASSERT leaves the whole test, so the models after a failing one are not looked
// at in that run.
TEST(ArtAssets, EveryModelIsCleanObjDrawnFromPaletteSwatches) {
    for (const auto& [name, groups] : MODELS) {
        SCOPED_TRACE(name);
        const Obj obj = ReadObj(ASSETS / "Models" / (name + ".obj"));
        ASSERT_EQ(obj.error, "");
        // This also catches a missing file, which reads as no triangles and no error.
        EXPECT_GE(obj.triangles.size(), 12u);
        EXPECT_LE(obj.triangles.size(), 5000u);
        for (const std::string& group : groups) {
            EXPECT_GT(obj.groupTriangles.count(group), 0u) << "missing group " << group;
        }
        for (const glm::vec3& n : obj.normals) {
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
        }
        for (const glm::vec2& uv : obj.uvs) {
            // Swatch centres of a 16 x 16 palette sit at (k + 0.5) / 16.
            for (float c : {uv.x, uv.y}) {
                // Scaling by 16 leaves the swatch number plus the position inside the swatch. The
                // centre of swatch 3 is 0.21875, which gives 3.5 and passes; 0.25 gives 4.0, an
                // edge between two swatches, and fails.
                EXPECT_NEAR(c * 16.0f - std::floor(c * 16.0f), 0.5f, 1e-3f) << "uv " << uv.x << ", " << uv.y;
            }
        }
        int inward = 0;
        for (const auto& tri : obj.triangles) {
            for (const Obj::Corner& c : tri) {
                // These have to be ASSERTs, because the lines below use the indices without
                // another check.
                ASSERT_TRUE(c.v >= 0 && c.v < static_cast<int>(obj.positions.size()));
                ASSERT_TRUE(c.t >= 0 && c.t < static_cast<int>(obj.uvs.size()));
                ASSERT_TRUE(c.n >= 0 && c.n < static_cast<int>(obj.normals.size()));
            }
            const glm::vec3 a = obj.positions[static_cast<size_t>(tri[0].v)];
            // The cross product of two edges points to the side from which the corners run
            // counter-clockwise. For (0,0,0), (0,0,1), (1,0,0) it is (0,1,0).
            const glm::vec3 cross = glm::cross(obj.positions[static_cast<size_t>(tri[1].v)] - a,
                                               obj.positions[static_cast<size_t>(tri[2].v)] - a);
            // Only the sign of the dot product matters, so the sum of the corner normals needs no
            // scaling.
            const glm::vec3 normal = obj.normals[static_cast<size_t>(tri[0].n)] +
                                     obj.normals[static_cast<size_t>(tri[1].n)] +
                                     obj.normals[static_cast<size_t>(tri[2].n)];
            // With three upward normals the example above gives 3 and passes; swapping two corners
            // gives -3 and is counted. A triangle without area has a zero cross product and is
            // counted too, because the test includes 0.
            inward += glm::dot(cross, normal) <= 0.0f ? 1 : 0;
        }
        EXPECT_EQ(inward, 0) << "triangles wound against their normals";
    }
}

// Measures how far each building reaches from the origin and how tall the man stands, both
// straight from the vertex positions.
TEST(ArtAssets, ModelsSitOnTheGroundWithinTheirFootprint) {
    // Buildings sit on a 5 x 5 footprint (10 x 5 for the long ones) centred on the origin.
    const std::map<std::string, glm::vec2> footprints = {
        {"Shop", {5, 5}}, {"Storage", {5, 5}}, {"Level_up", {5, 5}}, {"AutoQuarry", {5, 5}},
        {"Boat", {5, 5}}, {"Bridge", {10, 5}}, {"Wharf", {10, 5}},
    };
    for (const auto& [name, size] : footprints) {
        SCOPED_TRACE(name);
        const Obj obj = ReadObj(ASSETS / "Models" / (name + ".obj"));
        glm::vec2 reach(0);
        for (const glm::vec3& p : obj.positions) {
            // Keeps the largest distance from the origin on either side, with z stored in reach.y.
            // A Shop spanning x 0 to 5 is only 5 wide but reaches 5, over the 2.5 allowed, so an
            // off-centre model fails as well.
            reach = glm::max(reach, glm::vec2(std::abs(p.x), std::abs(p.z)));
        }
        EXPECT_LE(reach.x, size.x * 0.5f + 1e-3f);
        EXPECT_LE(reach.y, size.y * 0.5f + 1e-3f);
    }
    const Obj man = ReadObj(ASSETS / "Models/Man.obj");
    // The start values lie far outside any sensible model, so the first vertex replaces both. If
    // nothing was read they stay and the checks below fail.
    float lowest = 1e9f, highest = -1e9f;
    for (const glm::vec3& p : man.positions) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_NEAR(lowest, 0.0f, 0.01f);
    // Accepts a top between 1.5 and 1.7, while the feet may be only 0.01 off the ground.
    EXPECT_NEAR(highest, 1.6f, 0.1f);
}

// Reads each sidecar next to its model and checks that the part tree can be built in a single pass
// and that its mesh parts exist in the OBJ.
TEST(ArtAssets, PartSidecarsNameRealGroupsAndParents) {
    for (const std::string name : {"Man", "Ai", "Boat", "Treasure_box"}) {
        SCOPED_TRACE(name);
        const nlohmann::json sidecar = ReadJson(ASSETS / "Models" / (name + ".parts.json"));
        ASSERT_FALSE(sidecar.is_discarded());
        const Obj obj = ReadObj(ASSETS / "Models" / (name + ".obj"));
        // Holds the parts listed so far. A parent must come before its children, and an empty
        // parent marks a root.
        std::set<std::string> seen;
        for (const auto& part : sidecar.at("parts")) {
            const std::string partName = part.at("name");
            const std::string parent = part.at("parent");
            EXPECT_TRUE(parent.empty() || seen.count(parent)) << partName << " hangs from unknown " << parent;
            EXPECT_EQ(part.at("pivot").size(), 3u);
            // Parts with group set to false carry no mesh of their own, so they need no triangles
            // in the model.
            if (part.at("group").get<bool>()) {
                EXPECT_GT(obj.groupTriangles.count(partName), 0u) << partName;
            }
            // Added only after the parent check, so a part that names itself as its parent fails.
            seen.insert(partName);
        }
    }
    const nlohmann::json man = ReadJson(ASSETS / "Models/Man.parts.json");
    std::set<std::string> names;
    for (const auto& part : man.at("parts")) {
        names.insert(part.at("name").get<std::string>());
    }
    EXPECT_TRUE(names.count("Dummy_Soil") && names.count("Dummy_DigSmoke"));
}

// Loads each image through the engine's own loader, so a file the game couldn't decode fails here
// as well as one of the wrong size.
TEST(ArtAssets, TexturesAndSpritesLoadAtTheirSizes) {
    struct Case {
        const char* file;
        int width, height;
    };
    const Case cases[] = {
        {"Textures/Palette.png", 256, 256},        {"Textures/HoleRock.png", 512, 512},
        {"Textures/HoleLeaf.png", 512, 512},       {"Textures/HoleRock2.png", 512, 512},
        {"Textures/HoleLeaf2.png", 512, 512},      {"Textures/DustPuff.png", 128, 128},
        {"Textures/SmokePuff.png", 128, 128},      {"Textures/Sparkle.png", 128, 128},
        {"Textures/LightRay.png", 128, 256},       {"Textures/Water.png", 256, 256},
        {"UI/Sprites/Gold.png", 128, 128},         {"UI/Sprites/Sand.png", 128, 128},
        {"UI/Sprites/LevelStar.png", 128, 128},    {"UI/Sprites/ExpBarFrame.png", 256, 64},
        {"UI/Sprites/ExpBarFill.png", 256, 64},    {"UI/Sprites/TopBar.png", 256, 128},
        {"UI/Sprites/JoystickBase.png", 256, 256}, {"UI/Sprites/JoystickKnob.png", 128, 128},
        {"UI/Sprites/JoystickArrow.png", 64, 64},  {"UI/Sprites/ButtonGreen.png", 256, 128},
        {"UI/Sprites/ButtonYellow.png", 256, 128}, {"UI/Sprites/ButtonGrey.png", 256, 128},
        {"UI/Sprites/Panel.png", 256, 256},        {"UI/Sprites/Close.png", 128, 128},
        {"UI/Sprites/Cup.png", 128, 128},          {"UI/Sprites/Crown.png", 128, 128},
        {"UI/Sprites/Boat.png", 128, 128},         {"UI/UpgradeIcon/1.png", 100, 100},
        {"UI/UpgradeIcon/9.png", 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto texture = Engine::Texture::LoadFromFile((ASSETS / c.file).string());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetWidth(), c.width);
        EXPECT_EQ(texture->GetHeight(), c.height);
    }
}

TEST(ArtAssets, SlicedSpritesHaveBordersThatFit) {
    const nlohmann::json sidecar = ReadJson(ASSETS / "UI/Sprites/Sprites.json");
    ASSERT_FALSE(sidecar.is_discarded());
    const auto& borders = sidecar.at("borders");
    for (const char* name :
         {"ExpBarFrame", "ExpBarFill", "TopBar", "ButtonGreen", "ButtonYellow", "ButtonGrey", "Panel"}) {
        SCOPED_TRACE(name);
        // Checked first because at() throws on a missing key.
        ASSERT_TRUE(borders.contains(name));
        const auto texture =
            Engine::Texture::LoadFromFile((ASSETS / "UI/Sprites" / (std::string(name) + ".png")).string());
        ASSERT_NE(texture, nullptr);
        const auto& b = borders.at(name); // left, bottom, right, top
        // Strictly less, so at least one pixel remains between opposite borders to stretch.
        // ButtonGreen is 256 wide: borders of 127 and 128 pass, 128 and 128 fail. The same holds
        // for the height below.
        EXPECT_LT(b[0].get<int>() + b[2].get<int>(), texture->GetWidth());
        EXPECT_LT(b[1].get<int>() + b[3].get<int>(), texture->GetHeight());
    }
}

TEST(ArtAssets, HoleAtlasCellsAreTransparentOutsideAndFollowTheViewFrames) {
    auto alphaAt = [](const Engine::Texture& t, int x, int y) {
        return t.Pixels()
            [(static_cast<size_t>(y) * static_cast<size_t>(t.GetWidth()) + static_cast<size_t>(x)) * 4 + 3];
    };
    auto brightnessAt = [](const Engine::Texture& t, int x, int y) {
        const uint8_t* p = &t.Pixels()[(static_cast<size_t>(y) * static_cast<size_t>(t.GetWidth()) +
                                        static_cast<size_t>(x)) *
                                       4];
        return p[0] + p[1] + p[2];
    };
    for (const char* family : {"", "2"}) {
        SCOPED_TRACE(family);
        const auto rock = Engine::Texture::LoadFromFile(
            (ASSETS / ("Textures/HoleRock" + std::string(family) + ".png")).string());
        const auto leaf = Engine::Texture::LoadFromFile(
            (ASSETS / ("Textures/HoleLeaf" + std::string(family) + ".png")).string());
        ASSERT_TRUE(rock && leaf);
        for (int k = 0; k < 16; ++k) {
            const int x0 = (k % 4) * 128, y0 = (k / 4) * 128;
            for (const auto& t : {rock, leaf}) {
                EXPECT_EQ(alphaAt(*t, x0 + 1, y0 + 1), 0) << "cell " << k;
                EXPECT_EQ(alphaAt(*t, x0 + 126, y0 + 126), 0) << "cell " << k;
            }
        }
        // The views' frames: the tufts of row 0 and row 1 stay on the rim, never over the pit, and
        // thin out from column 0 to column 3; the pit is dark from the first frames (8, 13), darker
        // than the rim, and darker still when dug out (cell 12).
        auto centre = [](int k) { return glm::ivec2((k % 4) * 128 + 64, (k / 4) * 128 + 64); };
        auto tufts = [&](int k) {
            int opaque = 0;
            for (int y = 0; y < 128; ++y) {
                for (int x = 0; x < 128; ++x) {
                    opaque += alphaAt(*leaf, (k % 4) * 128 + x, (k / 4) * 128 + y) > 128;
                }
            }
            return opaque;
        };
        for (int row : {0, 1}) {
            for (int column = 0; column < 4; ++column) {
                EXPECT_EQ(alphaAt(*leaf, centre(row * 4 + column).x, centre(row * 4 + column).y), 0)
                    << "row " << row << ", column " << column;
            }
            EXPECT_GT(tufts(row * 4), tufts(row * 4 + 3)) << "row " << row;
        }
        for (int first : {8, 13}) {
            const glm::ivec2 c = centre(first);
            EXPECT_LT(brightnessAt(*rock, c.x, c.y) * 2, brightnessAt(*rock, c.x + 40, c.y))
                << "cell " << first;
            EXPECT_LE(brightnessAt(*rock, centre(12).x, centre(12).y), brightnessAt(*rock, c.x, c.y));
        }
    }
}

} // namespace
