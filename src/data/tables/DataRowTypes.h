#pragma once

#include "data/tables/ColumnType.h"
#include "framework/datatable/DataTableComponent.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// What the game knows of one row type by its name: its columns and how to make its table.
struct DataRowTypeInfo {
    std::string_view className;          // full name, such as "Game.DRHole"
    std::span<const ColumnType> columns; // field kinds in file order
    // Makes the table of this row type named `name` in `component`; null when it exists already.
    Framework::DataTableBase* (*createTable)(Framework::DataTableComponent& component,
                                             const std::string& name);
};

// The thirteen row types of the game, found by class name; C++ has no reflection to ask.
class DataRowTypes {
public:
    // The row type called `className` ("Game.DRHole"), or null.
    static const DataRowTypeInfo* Find(std::string_view className);
    // Every row type.
    static std::span<const DataRowTypeInfo> All();
};

} // namespace Game
