#pragma once

#include "map/layout/ScriptableWorld.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quarn {

// What a layout is checked against: the ids of the data tables and the template names.
struct LayoutCatalogue {
    std::set<int> platformIds;       // rows of the "Platform" table
    std::set<int> buildIds;          // rows of the "Build" table
    std::set<int> holeIds;           // rows of the "Hole" table
    std::set<int> dropIds;           // rows of the "Drop" table
    std::set<std::string> templates; // scene template (pool) names
    // Quarter-turn drive offset of each pier template (its BoatDefined Direction); a pier
    // template not listed drives with the default offset 1.
    std::map<std::string, int32_t> boatDirections;
};

// One fault of a layout, with the record it is in ("Builds[3]", "Platforms[12]", "world").
struct LayoutProblem {
    std::string record; // where
    std::string what;   // what is wrong
};

// Validates authored world layouts before they ship.
class LayoutCheck {
public:
    // Problems of one layout on its own: unknown ids and templates, duplicate platform
    // indices, platforms off the 5-unit lattice, empty bound lists a building needs, boxes
    // outside the world bounds, objects on no platform, terrain boxes without width or hidden
    // under a walkable box, boat piers that would drive over land.
    static std::vector<LayoutProblem> Check(const ScriptableWorld& world, const LayoutCatalogue& catalogue);
    // Problems between worlds: a boat pier leaving world n needs a pier arriving in world
    // n + 1 (the last world's leads back to world 1's exit pier), and back. `worlds[i]` is
    // world i + 1; a null entry is a world not checked, and nothing is asked of it.
    static std::vector<LayoutProblem> CheckBoats(const std::vector<const ScriptableWorld*>& worlds);
};

} // namespace Quarn
