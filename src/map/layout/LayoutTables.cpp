#include "map/layout/LayoutTables.h"

#include "data/worlds/GeneratedRows.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace Quarn {

namespace {

// An empty cell between two tabs is kept, but a tab at the end of the line adds no empty cell:
// "a<tab>7<tab>" gives two cells, not three. Callers therefore test the column count before
// reading optional columns.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) {
        out.push_back(cell);
    }
    return out;
}

using RowReader = std::function<bool(const std::vector<std::string>&)>;

// Calls `row(columns)` for every data row of `in`; column 1 is the id. `where` names the source.
bool ReadRows(std::istream& in, const std::string& where, const RowReader& row, std::string& error) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::vector<std::string> columns = Split(line);
        bool ok = columns.size() >= 2;
        if (ok) {
            try {
                std::size_t used = 0;
                (void)std::stoi(columns[1], &used);
                ok = used == columns[1].size() && row(columns);
            } catch (const std::exception&) {
                ok = false;
            }
        }
        if (!ok) {
            error = fmt::format("{}:{}: not a table row", where, number);
            return false;
        }
    }
    return true;
}

// Reads table `name` from `dir`, then the generated worlds' rows of it.
bool ReadTable(const std::string& dir, const std::string& name, const RowReader& row, std::string& error) {
    const std::string path = dir + "/" + name + ".txt";
    std::ifstream in(path);
    if (!in) {
        error = fmt::format("{}: cannot be read", path);
        return false;
    }
    std::istringstream generated(Game::GeneratedRows::TableText(name));
    return ReadRows(in, path, row, error) &&
           ReadRows(generated, fmt::format("generated rows of {}", name), row, error);
}

// The Direction of the BoatDefined component of every pier template in `templateDir`; a
// template that is missing, unreadable or has no BoatDefined is left out (default offset).
void ReadBoatDirections(const std::string& templateDir, LayoutCatalogue& catalogue) {
    for (const std::string& name : catalogue.templates) {
        std::ifstream file(templateDir + "/" + name + ".prefab", std::ios::binary);
        if (!file) {
            continue;
        }
        // With exceptions off, broken JSON comes back as a discarded value, which fails the object
        // test below and skips the template.
        const nlohmann::json doc = nlohmann::json::parse(file, nullptr, false);
        if (!doc.is_object() || !doc.contains("components") || !doc["components"].is_array()) {
            continue;
        }
        for (const nlohmann::json& component : doc["components"]) {
            if (component.value("type", "") != "BoatDefined") {
                continue;
            }
            int32_t direction = 1;
            if (component.contains("fields") && component["fields"].contains("Direction") &&
                component["fields"]["Direction"].is_number_integer()) {
                direction = component["fields"]["Direction"].get<int32_t>();
            }
            catalogue.boatDirections[name] = direction;
        }
    }
}

} // namespace

bool LoadLayoutTables(const std::string& dir, LayoutTables& t, std::string& error) {
    auto ids = [](std::set<int>& set) {
        return [&set](const std::vector<std::string>& c) { return set.insert(std::stoi(c[1])), true; };
    };
    t.catalogue.templates = SceneTemplates();
    ReadBoatDirections(dir + "/../SceneTemplate", t.catalogue);
    return ReadTable(
               dir, "Platform",
               [&](const std::vector<std::string>& c) {
                   const int id = std::stoi(c[1]);
                   t.catalogue.platformIds.insert(id);
                   t.platformPrice[id] = c.size() > 4 ? std::stoi(c[4]) : 0;
                   return true;
               },
               error) &&
           ReadTable(dir, "Build", ids(t.catalogue.buildIds), error) &&
           ReadTable(dir, "Drop", ids(t.catalogue.dropIds), error) &&
           ReadTable(
               dir, "Hole",
               [&](const std::vector<std::string>& c) {
                   const int id = std::stoi(c[1]);
                   t.catalogue.holeIds.insert(id);
                   t.holeRes[id] = c.size() > 3 ? c[3] : std::string();
                   return true;
               },
               error);
}

const std::set<std::string>& SceneTemplates() {
    static const std::set<std::string> names(SCENE_TEMPLATE_NAMES.begin(), SCENE_TEMPLATE_NAMES.end());
    return names;
}

} // namespace Quarn
