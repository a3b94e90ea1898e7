/*
 * Turns a table name into a running load: it splits the name, looks up the row type, creates the
 * table and asks the component to read the asset into it. Each step that fails logs a warning and
 * returns before anything is read.
 */
#include "data/tables/DataTableExtension.h"

#include "data/tables/DataRowTypes.h"
#include "engine/core/Log.h"

#include <vector>

namespace Game {

void DataTableExtension::LoadDataTable(Framework::DataTableComponent& dataTableComponent,
                                       const std::string& dataTableName,
                                       const std::string& dataTableAssetName, const void* userData) {
    if (dataTableName.empty()) {
        Engine::Log::Warning("Data table name is invalid.");
        return;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    // Splits at every underscore and keeps empty parts: "World" gives one part, "World_A" two and
    // "World_A_B" three, which is refused below.
    while (true) {
        const size_t end = dataTableName.find('_', start);
        parts.push_back(
            dataTableName.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    if (parts.size() >= 3) {
        Engine::Log::Warning("Data table name is invalid.");
        return;
    }
    const std::string className = std::string(DataRowClassPrefixName) + parts[0];
    // "World" is looked up as "Game.DRWorld"; the match is exact, including letter case.
    const DataRowTypeInfo* info = DataRowTypes::Find(className);
    if (!info) {
        Engine::Log::Warning("Can not get data row type with class name '{0}'.", className);
        return;
    }
    const std::string name = parts.size() == 2 ? parts[1] : std::string();
    // The table must exist before the read, which fills it. A second load under the same type and
    // name gets null here and stops.
    Framework::DataTableBase* table = info->createTable(dataTableComponent, name);
    if (!table) {
        Engine::Log::Warning("Data table '{0}' already exists.", dataTableName);
        return;
    }
    dataTableComponent.ReadData(table, dataTableAssetName, PRIORITY, userData);
}

} // namespace Game
