#pragma once

#include "map/layout/LayoutCheck.h"

#include <array>
#include <map>
#include <set>
#include <string>

namespace Quarn {

// The parts of the data tables the layout tool needs, read from the text tables.
struct LayoutTables {
    LayoutCatalogue catalogue;          // ids and template names
    std::map<int, int> platformPrice;   // Platform row -> ItemCount
    std::map<int, std::string> holeRes; // Hole row -> template name
};

// Reads Platform, Build, Hole and Drop from `dir` (the folder of the .txt tables), each followed
// by the generated worlds' rows of that table. On failure
// returns false with `error` naming the file and line.
bool LoadLayoutTables(const std::string& dir, LayoutTables& tables, std::string& error);

// The scene templates the game preloads as pools, in load order; world 2's props (the blossom
// trees, bushes and the slate rock) come last.
inline constexpr std::array<const char*, 25> SCENE_TEMPLATE_NAMES = {"Treasure_box",
                                                                     "HoleSmall",
                                                                     "HoleBig",
                                                                     "HoleSmall2",
                                                                     "HoleBig2",
                                                                     "Level_up",
                                                                     "AutoQuarry",
                                                                     "Shop",
                                                                     "Bridge",
                                                                     "Wharf",
                                                                     "Boat",
                                                                     "Storage",
                                                                     "Tree",
                                                                     "Tree_02",
                                                                     "Tree_03",
                                                                     "Bush",
                                                                     "Bush_02",
                                                                     "Rock_01",
                                                                     "Ai",
                                                                     "Tree_Blossom",
                                                                     "Tree_Blossom_02",
                                                                     "Tree_Blossom_03",
                                                                     "Bush_Blossom",
                                                                     "Bush_Blossom_02",
                                                                     "Rock_Slate"};

// The same names as a set; layouts may only name these.
const std::set<std::string>& SceneTemplates();

} // namespace Quarn
