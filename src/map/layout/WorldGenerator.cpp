#include "map/layout/WorldGenerator.h"

#include "data/worlds/GeneratedRows.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Quarn {

namespace {

using Game::GeneratedRows;
using Cell = std::pair<int32_t, int32_t>; // lattice x, z

constexpr float P = 5.0f; // lattice pitch
constexpr float HOLE_OFFSET = 1.3f;
constexpr float PROP_OFFSET = 1.75f;
constexpr float CHEST_OFFSET = 1.8f;
constexpr float LABEL_Y = 3.2f;
constexpr float LOW_LABEL_Y = 2.0f;
// Platforms of the main island: MAIN_PLATFORMS plus up to MAIN_PLATFORMS_SPREAD - 1 more.
constexpr int32_t MAIN_PLATFORMS = 35;
constexpr int32_t MAIN_PLATFORMS_SPREAD = 3;

// A small generator of its own, so that a layout never depends on the game's random streams.
class Rng {
public:
    explicit Rng(int32_t world)
        : state(0x51A7D0C5ULL * static_cast<uint64_t>(world) + 0x9E3779B97F4A7C15ULL) {}
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    int32_t Below(int32_t n) { return static_cast<int32_t>(Next() % static_cast<uint64_t>(n)); }
    // True with odds `percent` in 100.
    bool Chance(int32_t percent) { return Below(100) < percent; }

private:
    uint64_t state;
};

// Props of one look: trees, bushes and rocks by template name.
struct PropSet {
    std::array<const char*, 3> trees;
    std::array<const char*, 2> bushes;
    const char* rock;
    int32_t rockPercent; // of the props that are rocks
};

constexpr std::array<PropSet, 4> PROP_SETS = {{
    {{"Tree", "Tree_02", "Tree_03"}, {"Bush", "Bush_02"}, "Rock_01", 20},
    {{"Tree_Blossom", "Tree_Blossom_02", "Tree_Blossom_03"},
     {"Bush_Blossom", "Bush_Blossom_02"},
     "Rock_Slate",
     20},
    {{"Tree_03", "Tree_02", "Tree_03"}, {"Bush_02", "Bush"}, "Rock_Slate", 55},
    {{"Tree_Blossom", "Tree_Blossom_03", "Tree"}, {"Bush", "Bush_Blossom"}, "Rock_01", 30},
}};

Engine::Vector3 V(float x, float y, float z) {
    return Engine::Vector3(x, y, z);
}

ScriptableBoundInfo Box(float x0, float z0, float x1, float z1) {
    return ScriptableBoundInfo{V(x0, 0.0f, z0), V(x1, 2.0f, z1)};
}

ScriptableBoundInfo Square(float x, float z, float half) {
    return Box(x - half, z - half, x + half, z + half);
}

int32_t Ring(const Cell& c) {
    return std::max(std::abs(c.first), std::abs(c.second));
}

// Road patterns by the sides that carry a road: up (+z), down (-z), left (-x), right (+x).
RoadType RoadOf(bool up, bool down, bool left, bool right) {
    static const std::map<std::array<bool, 4>, RoadType> table = {
        {{true, true, true, true}, RoadType::ALL},          {{false, true, true, true}, RoadType::THREE_DOWN},
        {{true, false, true, true}, RoadType::THREE_UP},    {{true, true, true, false}, RoadType::THREE_LEFT},
        {{true, true, false, true}, RoadType::THREE_RIGHT}, {{false, false, true, true}, RoadType::HENG},
        {{true, true, false, false}, RoadType::SHU},        {{false, true, false, false}, RoadType::ONE_DOWN},
        {{true, false, false, false}, RoadType::ONE_UP},    {{false, false, true, false}, RoadType::ONE_LEFT},
        {{false, false, false, true}, RoadType::ONE_RIGHT}, {{false, true, true, false}, RoadType::TWO_DOWN},
        {{true, false, false, true}, RoadType::TWO_UP},     {{false, true, false, true}, RoadType::TWO_LEFT},
        {{true, false, true, false}, RoadType::TWO_RIGHT},
    };
    const auto it = table.find({up, down, left, right});
    return it == table.end() ? RoadType::ALL : it->second;
}

class Generator {
public:
    explicit Generator(int32_t world)
        : w(world), rng(world), props(PROP_SETS[static_cast<size_t>(world) % 4]) {}

    ScriptableWorld Run() {
        Shape();
        PlaceBuildings();
        Platforms();
        Fill();
        layout.PlayerPos = V(0.0f, 0.0f, 0.0f);
        layout.OnReadComplete();
        return std::move(layout);
    }

private:
    // The main island: a road cross reaching rx and rz rings out, ring 1 whole, and random
    // platforms around them that hang together; the islet lies two columns east of it.
    void Shape() {
        rx = 3 + rng.Below(2);
        rz = 3 + rng.Below(2);
        for (int32_t x = -rx; x <= rx; ++x) {
            main.insert({x, 0});
        }
        for (int32_t z = -rz; z <= rz; ++z) {
            main.insert({0, z});
        }
        for (int32_t x = -1; x <= 1; ++x) {
            for (int32_t z = -1; z <= 1; ++z) {
                main.insert({x, z});
            }
        }
        // Then platforms grow on at random from the shore, within the box of the cross, until
        // the island has its size: about the same from world to world, so the prices add up to
        // about the same number of minutes.
        const size_t size = static_cast<size_t>(MAIN_PLATFORMS + rng.Below(MAIN_PLATFORMS_SPREAD));
        while (main.size() < size) {
            std::vector<Cell> shore;
            for (const Cell& c : main) {
                for (const Cell& d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
                    const Cell n{c.first + d.first, c.second + d.second};
                    if (std::abs(n.first) <= rx && std::abs(n.second) <= rz && main.count(n) == 0 &&
                        std::find(shore.begin(), shore.end(), n) == shore.end()) {
                        shore.push_back(n);
                    }
                }
            }
            if (shore.empty()) {
                break;
            }
            main.insert(shore[static_cast<size_t>(rng.Below(static_cast<int32_t>(shore.size())))]);
        }
        for (int32_t x = rx + 2; x <= rx + 3; ++x) {
            for (int32_t z = -1; z <= 1; ++z) {
                islet.insert({x, z});
            }
        }
    }

    bool IsCell(const Cell& c) const { return main.count(c) != 0 || islet.count(c) != 0; }
    bool OnRoad(const Cell& c) const {
        return islet.count(c) != 0 ? c.second == 0 : (c.first == 0 || c.second == 0);
    }
    bool Free(const Cell& c) const {
        return Ring(c) <= 1 || (c.first == 0 && c.second < 0 && islet.count(c) == 0) || c == Cell{rx + 2, 0};
    }

    ScriptableBuild Building(Engine::Vector3 pos, BuildType type, GeneratedRows::Building row,
                             const char* name, ScriptableBoundInfo base,
                             std::vector<ScriptableBoundInfo> final, float rotation = 0.0f,
                             float labelY = LABEL_Y) {
        ScriptableBuild b;
        b.Pos = pos;
        b.RotationY = rotation;
        b.Type = type;
        b.ConfigId = GeneratedRows::BuildRow(w, row);
        b.Template = name;
        // The labels float over the foundation, where the player stands to pay.
        const float x = (base.Min.x + base.Max.x) / 2;
        const float z = (base.Min.z + base.Max.z) / 2;
        b.CostItemPos = V(x, labelY, z);
        b.CostItemRotation = V(45.0f, 0.0f, 0.0f);
        b.LevelItemPos = V(x, labelY + 0.3f, z);
        b.LevelItemRotation = V(45.0f, 0.0f, 0.0f);
        b.Base = {base};
        b.Final = std::move(final);
        return b;
    }

    void PlaceBuildings() {
        // The four working buildings stand on the corners of ring 1, shuffled from world to world.
        std::array<Cell, 4> corners = {Cell{1, 1}, Cell{-1, 1}, Cell{-1, -1}, Cell{1, -1}};
        for (size_t i = corners.size() - 1; i > 0; --i) {
            std::swap(corners[i], corners[static_cast<size_t>(rng.Below(static_cast<int32_t>(i) + 1))]);
        }
        struct Kind {
            BuildType type;
            GeneratedRows::Building row;
            const char* name;
            float half;
        };
        const std::array<Kind, 4> kinds = {{
            {BuildType::TRADE, GeneratedRows::Building::TRADE, "Shop", 1.2f},
            {BuildType::UPGRADE, GeneratedRows::Building::UPGRADE, "Level_up", 1.2f},
            {BuildType::STORAGE, GeneratedRows::Building::STORAGE, "Storage", 1.4f},
            {BuildType::SAND_AUTO_GENERATOR, GeneratedRows::Building::GENERATOR, "AutoQuarry", 1.2f},
        }};
        for (size_t i = 0; i < kinds.size(); ++i) {
            const Cell c = corners[i];
            // A building's door and the zone where it is used lie on its -z side, toward the middle
            // row on the north corners. The two on the south corners stand two units further in, so
            // that their zones too lie on ring 1's free ground, not on a ring-2 platform that is
            // bought late or missing; turned round instead, their labels would read upside down.
            const float x = static_cast<float>(c.first) * (P + 1.0f);
            const float z = c.second > 0 ? P + 1.0f : -(P - 1.0f);
            layout.Builds.push_back(Building(V(x, 0, z), kinds[i].type, kinds[i].row, kinds[i].name,
                                             Square(x, z, kinds[i].half),
                                             {Square(x, z, kinds[i].half - 0.2f)}));
            taken.insert(c);
        }
        const float east = static_cast<float>(rx) * P;
        const float west = -static_cast<float>(rx) * P;
        const float north = static_cast<float>(rz) * P;
        const float south = -static_cast<float>(rz) * P;
        // The pier to the next world leaves westward from the end of the east-west road; the
        // finished pier blocks only the strip where the boat is moored.
        ScriptableBuild exit =
            Building(V(west - 2.0f, 0, 0), BuildType::BOAT_EXIT, GeneratedRows::Building::EXIT_PIER, "Boat",
                     Box(west - 3.0f, -1.2f, west - 1.0f, 1.2f),
                     {Box(west - 6.0f, -1.2f, west - 2.5f, -0.95f)}, 270.0f);
        exit.Walkable = {Box(west - 6.0f, -0.9f, west - 2.5f, 1.2f)};
        // The pier back to world 1 (and the landing from lower worlds) leaves southward.
        ScriptableBuild enter =
            Building(V(0, 0, south - 2.0f), BuildType::BOAT_ENTER, GeneratedRows::Building::ENTER_PIER,
                     "Boat", Box(-1.2f, south - 3.0f, 1.2f, south - 1.0f),
                     {Box(0.95f, south - 6.0f, 1.2f, south - 2.5f)}, 180.0f);
        enter.Walkable = {Box(-1.2f, south - 6.0f, 0.9f, south - 2.5f)};
        // The bridge spans the gap to the islet; its arch is walked (terrain only).
        ScriptableBuild bridge =
            Building(V(east + 5.0f, 0, 0), BuildType::BRIDGE, GeneratedRows::Building::BRIDGE, "Bridge",
                     Box(east + 1.75f, -1.0f, east + 3.25f, 1.0f), {}, 90.0f, LOW_LABEL_Y);
        bridge.Terrain = {Box(east + 3.25f, -1.1f, east + 6.75f, 1.1f)};
        // The wharf runs north from the north shore: a ramp up, then the deck.
        ScriptableBuild wharf =
            Building(V(0, 0, north + 6.25f), BuildType::DOCK, GeneratedRows::Building::WHARF, "Wharf",
                     Box(-1.0f, north + 1.75f, 1.0f, north + 3.25f), {}, 90.0f, LOW_LABEL_Y);
        wharf.Terrain = {Box(-1.4f, north + 3.25f, 1.4f, north + 5.35f),
                         Box(-1.4f, north + 5.35f, 1.4f, north + 9.25f)};
        const float isletX = static_cast<float>(rx + 3) * P + 1.0f;
        ScriptableBuild storage =
            Building(V(isletX, 0, 0), BuildType::STORAGE, GeneratedRows::Building::SECOND_STORAGE, "Storage",
                     Square(isletX, 0, 1.4f), {Square(isletX, 0, 1.2f)});
        for (ScriptableBuild* b : {&enter, &exit, &bridge, &wharf, &storage}) {
            layout.Builds.push_back(std::move(*b));
        }
        taken.insert({rx + 3, 0});
        // The cells the piers, the bridge and the wharf start from keep their edges clear.
        edges = {{-rx, 0}, {0, -rz}, {rx, 0}, {0, rz}, {rx + 2, 0}};
    }

    void Platforms() {
        std::vector<Cell> order(main.begin(), main.end());
        order.insert(order.end(), islet.begin(), islet.end());
        std::stable_sort(order.begin(), order.end(), [this](const Cell& a, const Cell& b) {
            const auto key = [this](const Cell& c) {
                const int32_t far = islet.count(c) != 0 ? 100 : Ring(c);
                return std::array<int32_t, 4>{far, std::abs(c.first) + std::abs(c.second), c.first, c.second};
            };
            return key(a) < key(b);
        });
        int32_t paid = 0;
        for (const Cell& c : order) {
            ScriptablePlatform p;
            p.Pos = V(static_cast<float>(c.first) * P, 0, static_cast<float>(c.second) * P);
            p.ConfigId = Free(c) ? GeneratedRows::FREE_PLATFORM_ROW : GeneratedRows::PlatformRow(w, ++paid);
            const auto road = [this](int32_t x, int32_t z) {
                const Cell n{x, z};
                return IsCell(n) && OnRoad(n);
            };
            p.RoadType = OnRoad(c) ? RoadOf(road(c.first, c.second + 1), road(c.first, c.second - 1),
                                            road(c.first - 1, c.second), road(c.first + 1, c.second))
                                   : RoadType::NONE;
            layout.Platforms.push_back(p);
            cells.push_back(c);
        }
    }

    GeneratedRows::Hole HoleKind(const Cell& c) {
        if (islet.count(c) != 0) {
            return rng.Chance(70) ? GeneratedRows::Hole::BIG_GOLD : GeneratedRows::Hole::SMALL_GOLD;
        }
        const int32_t ring = Ring(c);
        if (ring <= 1) {
            return GeneratedRows::Hole::SMALL_SAND;
        }
        if (ring == 2) {
            return rng.Chance(55) ? GeneratedRows::Hole::BIG_SAND : GeneratedRows::Hole::SMALL_GOLD;
        }
        return rng.Chance(65) ? GeneratedRows::Hole::BIG_GOLD : GeneratedRows::Hole::BIG_SAND;
    }

    // Holes, props and chests: each takes one corner of its platform, never the road.
    void Fill() {
        bool sandReward = false, goldReward = false;
        int32_t chests = 0;
        for (const Cell& c : cells) {
            // The start, the buildings' platforms and the shore cells the piers, the bridge and the
            // wharf stand on stay clear.
            if (taken.count(c) != 0 || c == Cell{0, 0} ||
                std::find(edges.begin(), edges.end(), c) != edges.end()) {
                continue;
            }
            std::array<int32_t, 4> corners = {0, 1, 2, 3};
            for (size_t i = corners.size() - 1; i > 0; --i) {
                std::swap(corners[i], corners[static_cast<size_t>(rng.Below(static_cast<int32_t>(i) + 1))]);
            }
            const float cx = static_cast<float>(c.first) * P;
            const float cz = static_cast<float>(c.second) * P;
            const auto at = [&](int32_t corner, float offset) {
                return V(cx + ((corner & 1) != 0 ? offset : -offset), 0,
                         cz + ((corner & 2) != 0 ? offset : -offset));
            };
            if (rng.Chance(80)) {
                GeneratedRows::Hole kind = HoleKind(c);
                if (kind == GeneratedRows::Hole::BIG_SAND && !sandReward) {
                    kind = GeneratedRows::Hole::SAND_REWARD;
                    sandReward = true;
                } else if (kind == GeneratedRows::Hole::BIG_GOLD && islet.count(c) != 0 && !goldReward) {
                    kind = GeneratedRows::Hole::GOLD_REWARD;
                    goldReward = true;
                }
                const bool small =
                    kind == GeneratedRows::Hole::SMALL_SAND || kind == GeneratedRows::Hole::SMALL_GOLD;
                const float scale = small ? 1.0f : 1.2f;
                layout.Holes.push_back(ScriptableHole{at(corners[0], HOLE_OFFSET), V(scale, scale, scale),
                                                      GeneratedRows::HoleRow(w, kind)});
            }
            if (rng.Chance(60)) {
                Prop(at(corners[1], PROP_OFFSET));
            }
            if (Ring(c) >= 2 && chests < 3 && rng.Chance(15)) {
                const Engine::Vector3 pos = at(corners[2], CHEST_OFFSET);
                const auto chest = chests % 2 == 0 ? GeneratedRows::Chest::BIG : GeneratedRows::Chest::RICH;
                layout.Treasures.push_back(
                    ScriptableTreasure{pos, V(1, 1, 1), V(pos.x - 0.6f, 0, pos.z - 0.6f),
                                       V(pos.x + 0.6f, 0, pos.z + 0.6f), GeneratedRows::DropRow(w, chest)});
                ++chests;
            }
        }
    }

    void Prop(const Engine::Vector3& pos) {
        const int32_t pick = rng.Below(100);
        const char* name = nullptr;
        float half = 0.7f;
        if (pick < props.rockPercent) {
            name = props.rock;
            half = 0.6f;
        } else if (pick < props.rockPercent + (100 - props.rockPercent) / 3) {
            name = props.bushes[static_cast<size_t>(rng.Below(2))];
            half = 0.5f;
        } else {
            name = props.trees[static_cast<size_t>(rng.Below(3))];
        }
        const float scale = 0.85f + 0.05f * static_cast<float>(rng.Below(7));
        layout.Decorations.push_back(ScriptableDecoration{pos, V(scale, scale, scale),
                                                          V(pos.x - half, 0, pos.z - half),
                                                          V(pos.x + half, 0, pos.z + half), name});
    }

    int32_t w;
    Rng rng;
    const PropSet& props;
    int32_t rx = 3, rz = 3;
    std::set<Cell> main, islet, taken;
    std::vector<Cell> edges;
    std::vector<Cell> cells; // in platform order
    ScriptableWorld layout;
};

} // namespace

ScriptableWorld WorldGenerator::Generate(int32_t world) {
    return Generator(world).Run();
}

} // namespace Quarn
