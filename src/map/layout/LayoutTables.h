#pragma once

#include "map/layout/LayoutCheck.h"

#include <map>
#include <string>

namespace Quarn {

// The parts of the data tables the layout tool needs, read from the text tables.
struct LayoutTables {
    LayoutCatalogue catalogue;          // ids and template names
    std::map<int, int> platformPrice;   // Platform row -> ItemCount
    std::map<int, std::string> holeRes; // Hole row -> template name
};

// Reads Platform, Build, Hole and Drop from `dir` (the folder of the .txt tables). On failure
// returns false with `error` naming the file and line.
bool LoadLayoutTables(const std::string& dir, LayoutTables& tables, std::string& error);

// The scene templates the game preloads as pools; layouts may only name these.
const std::set<std::string>& SceneTemplates();

} // namespace Quarn
