#pragma once

#include "framework/datatable/DataTableComponent.h"

#include <string>
#include <string_view>

namespace Game {

// Starting table loads by table name.
class DataTableExtension {
public:
    // A table's row type is this prefix followed by the first part of its name.
    static constexpr std::string_view DataRowClassPrefixName = "Game.DR";
    // Load priority of data tables.
    static constexpr int PRIORITY = 100;

    // `dataTableName` is "Row" or "Row_Name": creates the table of row type DR<Row> (named
    // <Name> when given) and starts reading `dataTableAssetName` into it. Bad names are logged.
    static void LoadDataTable(Framework::DataTableComponent& dataTableComponent,
                              const std::string& dataTableName, const std::string& dataTableAssetName,
                              const void* userData);
};

} // namespace Game
