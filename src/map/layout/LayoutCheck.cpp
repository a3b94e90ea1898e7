#include "map/layout/LayoutCheck.h"

#include "data/worlds/WorldRange.h"
#include "map/QuarnUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace Quarn {

namespace {

constexpr float LATTICE = 5.0f;
// Half the side of the square a platform needs inside the world bounds: one at x 10 needs 6.75 to
// 13.25.
constexpr float HALF_BORDER = 3.25f;
constexpr float SLACK = 0.001f;
// A boat rides 6 units out from its pier (2 s at 3 units/s); its path is sampled this often.
constexpr float BOAT_PATH_START = 1.0f;
constexpr float BOAT_PATH_END = 6.0f;
// From 1 to 6 in steps of 0.5 this gives eleven sample points.
constexpr float BOAT_PATH_STEP = 0.5f;

// The tolerance is counted in lattice steps, so it allows about 0.0005 units: 10.0004 gives
// 2.00008 and passes, 10.001 gives 2.0002 and fails.
bool OnLattice(float v) {
    return std::fabs(v / LATTICE - std::round(v / LATTICE)) < 1e-4f;
}

// Holds references to the world and the catalogue, so both must outlive it. An instance serves one
// Run: a second would append to the same problems and find the platform indices already taken.
class Checker {
public:
    Checker(const ScriptableWorld& world, const LayoutCatalogue& catalogue) : w(world), c(catalogue) {}

    std::vector<LayoutProblem> Run() {
        CheckBounds();
        CheckPlatforms();
        CheckHoles();
        CheckBuilds();
        CheckDecorations();
        CheckTreasures();
        return problems;
    }

private:
    template <class... A> void Add(const std::string& record, fmt::format_string<A...> f, A&&... a) {
        problems.push_back({record, fmt::format(f, std::forward<A>(a)...)});
    }

    void CheckBounds() {
        // The test is negated so that a NaN bound, which fails every comparison, is reported too.
        // Equal bounds pass.
        if (!(w.BoundMin.x <= w.BoundMax.x && w.BoundMin.z <= w.BoundMax.z)) {
            Add("world", "BoundMin ({}, {}) is not below BoundMax ({}, {})", w.BoundMin.x, w.BoundMin.z,
                w.BoundMax.x, w.BoundMax.z);
        }
        if (w.Platforms.empty()) {
            Add("world", "no platforms");
        }
    }

    // SLACK widens the bounds on all four sides, so a box that ends exactly on the border is not
    // refused over float rounding.
    bool Inside(float x0, float z0, float x1, float z1) const {
        return x0 >= w.BoundMin.x - SLACK && z0 >= w.BoundMin.z - SLACK && x1 <= w.BoundMax.x + SLACK &&
               z1 <= w.BoundMax.z + SLACK;
    }

    // Depends on platformIndices being filled: before CheckPlatforms has run, the answer is no for
    // every position.
    bool OnPlatform(const Engine::Vector3& pos) const {
        return platformIndices.count(QuarnUtils::GetBuildIndex(pos).Index) != 0;
    }

    void CheckPlatforms() {
        for (std::size_t i = 0; i < w.Platforms.size(); ++i) {
            const ScriptablePlatform& p = w.Platforms[i];
            const std::string record = fmt::format("Platforms[{}]", i);
            if (!OnLattice(p.Pos.x) || !OnLattice(p.Pos.z)) {
                Add(record, "Pos ({}, {}) is off the 5-unit lattice", p.Pos.x, p.Pos.z);
            }
            if (c.platformIds.count(p.ConfigId) == 0) {
                Add(record, "ConfigId {} is not a row of the Platform table", p.ConfigId);
            }
            const auto road = static_cast<int32_t>(p.RoadType);
            if (road < 0 || road > 15) {
                Add(record, "RoadType {} is not a road pattern (0 to 15)", road);
            }
            const int32_t index = QuarnUtils::GetPlatformIndex(p.Pos).Index;
            // emplace leaves an existing entry alone, so a second or third platform on the same
            // index is reported against the first one. A platform off the lattice is still
            // recorded, under its nearest lattice point.
            auto [it, fresh] = platformIndices.emplace(index, i);
            if (!fresh) {
                Add(record, "same platform index {} as Platforms[{}]", index, it->second);
            }
            if (!Inside(p.Pos.x - HALF_BORDER, p.Pos.z - HALF_BORDER, p.Pos.x + HALF_BORDER,
                        p.Pos.z + HALF_BORDER)) {
                Add(record, "its square reaches outside the world bounds");
            }
        }
    }

    void CheckHoles() {
        for (std::size_t i = 0; i < w.Holes.size(); ++i) {
            const ScriptableHole& h = w.Holes[i];
            const std::string record = fmt::format("Holes[{}]", i);
            if (c.holeIds.count(h.ConfigId) == 0) {
                Add(record, "ConfigId {} is not a row of the Hole table", h.ConfigId);
            }
            if (!OnPlatform(h.Pos)) {
                Add(record, "Pos ({}, {}) stands on no platform", h.Pos.x, h.Pos.z);
            }
        }
    }

    // Reports at most one problem per box: when Min lies above Max the bounds test is skipped. Min
    // equal to Max is accepted here.
    void CheckBoxes(const std::string& record, const char* field,
                    const std::vector<ScriptableBoundInfo>& boxes, bool mustBeInside) {
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const ScriptableBoundInfo& b = boxes[k];
            if (b.Min.x > b.Max.x || b.Min.z > b.Max.z) {
                Add(record, "{}[{}] has Min above Max", field, k);
            } else if (mustBeInside && !Inside(b.Min.x, b.Min.z, b.Max.x, b.Max.z)) {
                Add(record, "{}[{}] reaches outside the world bounds", field, k);
            }
        }
    }

    void CheckBuilds() {
        for (std::size_t i = 0; i < w.Builds.size(); ++i) {
            const ScriptableBuild& b = w.Builds[i];
            const std::string record = fmt::format("Builds[{}]", i);
            if (c.buildIds.count(b.ConfigId) == 0) {
                Add(record, "ConfigId {} is not a row of the Build table", b.ConfigId);
            }
            if (c.templates.count(b.Template) == 0) {
                Add(record, "Template \"{}\" is not a scene template", b.Template);
            }
            // Bridges and docks are walked on, so they need Terrain and may leave Final empty; for
            // the other types it is the reverse.
            const bool deck = b.Type == BuildType::BRIDGE || b.Type == BuildType::DOCK;
            if (b.Base.empty()) {
                Add(record, "Base is empty: the foundation needs an area");
            } else {
                // Only the first Base box decides where the foundation stands, by its midpoint:
                // Min.x 8 and Max.x 12 give 10. The emptiness test above guards front().
                const ScriptableBoundInfo& first = b.Base.front();
                const Engine::Vector3 centre = (first.Min + first.Max) * 0.5f;
                if (!OnPlatform(centre)) {
                    Add(record, "its foundation ({}, {}) stands on no platform", centre.x, centre.z);
                }
            }
            if (!deck && b.Final.empty()) {
                Add(record, "Final is empty: the finished building must block its area");
            }
            if (deck && b.Terrain.empty()) {
                Add(record, "Terrain is empty: a bridge or wharf needs its walking surface");
            }
            if (b.Type == BuildType::BOAT_EXIT || b.Type == BuildType::BOAT_ENTER) {
                CheckBoatPath(record, b);
            }
            CheckBoxes(record, "Base", b.Base, true);
            CheckBoxes(record, "Final", b.Final, true);
            CheckBoxes(record, "Walkable", b.Walkable, true);
            // Terrain may reach outside the world bounds; only the order of Min and Max is tested
            // here.
            CheckBoxes(record, "Terrain", b.Terrain, false);
            CheckTerrain(record, b);
        }
    }

    // Uses the bare 5-unit cell, not the wider HALF_BORDER square: a platform at x 10 covers 7.5
    // to 12.5, edges included.
    bool OverLand(const Engine::Vector3& pos) const {
        const float half = LATTICE * 0.5f;
        for (const ScriptablePlatform& p : w.Platforms) {
            if (std::fabs(pos.x - p.Pos.x) <= half && std::fabs(pos.z - p.Pos.z) <= half) {
                return true;
            }
        }
        return false;
    }

    // The boat leaves along its drive direction; over a platform it would sail through the land.
    void CheckBoatPath(const std::string& record, const ScriptableBuild& b) {
        auto it = c.boatDirections.find(b.Template);
        // A template with no listed direction counts as one quarter turn, so RotationY 0 sends the
        // boat toward +x.
        const int32_t offset = it != c.boatDirections.end() ? it->second : 1;
        const Engine::Vector3 dir = QuarnUtils::BoatDriveDirection(b.RotationY, offset);
        // For a pier at x 0 driving toward +x, a platform centred at x 5 on the same z begins at
        // 2.5, so the sample at d 2.5 is the first to hit it.
        for (float d = BOAT_PATH_START; d <= BOAT_PATH_END + SLACK; d += BOAT_PATH_STEP) {
            const Engine::Vector3 at = b.Pos + dir * d;
            if (OverLand(at)) {
                Add(record,
                    "the boat drives toward ({}, {}) (RotationY {}, Direction {}) and reaches land at ({}, "
                    "{})",
                    dir.x, dir.z, b.RotationY, offset, at.x, at.z);
                // One hit is enough; the samples after it would only repeat the same problem.
                return;
            }
        }
    }

    // A surface must have length on both axes (its height divides by it), and the map asks it
    // only where no walkable box says yes: one under a walkable box is never walked.
    void CheckTerrain(const std::string& record, const ScriptableBuild& b) {
        for (std::size_t k = 0; k < b.Terrain.size(); ++k) {
            const ScriptableBoundInfo& t = b.Terrain[k];
            // Stricter than CheckBoxes, since zero length is refused as well, and the negated form
            // also catches NaN. Such a surface skips the overlap test.
            if (!(t.Max.x - t.Min.x > 0) || !(t.Max.z - t.Min.z > 0)) {
                Add(record, "Terrain[{}] has no width: a surface needs length on x and z", k);
                continue;
            }
            // Goes through the walkable boxes of all buildings, the surface's own building
            // included, and reports each one that overlaps.
            for (std::size_t j = 0; j < w.Builds.size(); ++j) {
                const std::vector<ScriptableBoundInfo>& walkable = w.Builds[j].Walkable;
                for (std::size_t m = 0; m < walkable.size(); ++m) {
                    if (Overlap(t, walkable[m])) {
                        Add(record, "Terrain[{}] lies under Builds[{}].Walkable[{}], so it is never walked",
                            k, j, m);
                    }
                }
            }
        }
    }

    // Measures the shared length on each axis and needs more than SLACK on both. Spans 0 to 5 and
    // 5 to 10 share 0, so boxes that merely touch do not overlap; 0 to 5 and 4 to 10 share 1.
    static bool Overlap(const ScriptableBoundInfo& a, const ScriptableBoundInfo& b) {
        return std::min(a.Max.x, b.Max.x) - std::max(a.Min.x, b.Min.x) > SLACK &&
               std::min(a.Max.z, b.Max.z) - std::max(a.Min.z, b.Min.z) > SLACK;
    }

    void CheckDecorations() {
        for (std::size_t i = 0; i < w.Decorations.size(); ++i) {
            const ScriptableDecoration& d = w.Decorations[i];
            const std::string record = fmt::format("Decorations[{}]", i);
            if (c.templates.count(d.Template) == 0) {
                Add(record, "Template \"{}\" is not a scene template", d.Template);
            }
            if (!OnPlatform(d.Pos)) {
                Add(record, "Pos ({}, {}) stands on no platform", d.Pos.x, d.Pos.z);
            }
            // The single bound is wrapped in a one-element list to reuse CheckBoxes, so its
            // messages read Bound[0].
            CheckBoxes(record, "Bound", {ScriptableBoundInfo{d.BoundMin, d.BoundMax}}, true);
        }
    }

    void CheckTreasures() {
        for (std::size_t i = 0; i < w.Treasures.size(); ++i) {
            const ScriptableTreasure& t = w.Treasures[i];
            const std::string record = fmt::format("Treasures[{}]", i);
            if (c.dropIds.count(t.DropId) == 0) {
                Add(record, "DropId {} is not a row of the Drop table", t.DropId);
            }
            if (!OnPlatform(t.Pos)) {
                Add(record, "Pos ({}, {}) stands on no platform", t.Pos.x, t.Pos.z);
            }
            CheckBoxes(record, "Bound", {ScriptableBoundInfo{t.BoundMin, t.BoundMax}}, true);
        }
    }

    const ScriptableWorld& w;
    const LayoutCatalogue& c;
    // Platform index to the position in w.Platforms of the first platform that has it.
    std::map<int32_t, std::size_t> platformIndices;
    std::vector<LayoutProblem> problems;
};

int CountType(const ScriptableWorld& w, BuildType type) {
    int n = 0;
    for (const ScriptableBuild& b : w.Builds) {
        // The comparison adds 1 for a match and 0 otherwise.
        n += b.Type == type;
    }
    return n;
}

} // namespace

std::vector<LayoutProblem> LayoutCheck::Check(const ScriptableWorld& world,
                                              const LayoutCatalogue& catalogue) {
    // Each call builds a fresh Checker, so no indices or problems carry over between worlds.
    return Checker(world, catalogue).Run();
}

std::vector<LayoutProblem> LayoutCheck::CheckBoats(const std::vector<const ScriptableWorld*>& worlds) {
    std::vector<LayoutProblem> problems;
    const auto has = [&worlds](int n, BuildType type) {
        return CountType(*worlds[static_cast<std::size_t>(n - 1)], type) > 0;
    };
    const auto given = [&worlds](int n) {
        return n >= 1 && n <= static_cast<int>(worlds.size()) && worlds[static_cast<std::size_t>(n - 1)];
    };
    for (int n = 1; n <= static_cast<int>(worlds.size()); ++n) {
        if (!given(n)) {
            continue;
        }
        const std::string record = fmt::format("world {}", n);
        // The last world's exit pier sails back to world 1, arriving at its exit pier.
        const int next = Game::WorldRange::NextWorld(n);
        const BuildType landing = next > n ? BuildType::BOAT_ENTER : BuildType::BOAT_EXIT;
        if (has(n, BuildType::BOAT_EXIT) && given(next) && !has(next, landing)) {
            problems.push_back(
                {record, fmt::format("a BOAT_EXIT pier leads to world {}, which has no {} pier", next,
                                     next > n ? "BOAT_ENTER" : "BOAT_EXIT")});
        }
        if (has(n, BuildType::BOAT_ENTER) &&
            (n == 1 || (given(n - 1) && !has(n - 1, BuildType::BOAT_EXIT)))) {
            problems.push_back(
                {record,
                 fmt::format("a BOAT_ENTER pier comes from world {}, which has no BOAT_EXIT pier", n - 1)});
        }
    }
    return problems;
}

} // namespace Quarn
