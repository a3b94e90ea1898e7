#pragma once

#include "data/tables/ColumnType.h"
#include "data/tables/DataRow.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Entity" table. An entity type: its template.
class DREntity : public DataRow<DREntity> {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DREntity";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 1> COLUMNS = {ColumnType::String};

    // Entity template name.
    const std::string& AssetName() const { return m_AssetName; }

private:
    friend class DataRow<DREntity>;
    // The fields in file order.
    auto Fields() { return FieldList(m_AssetName); }

    std::string m_AssetName;
};

} // namespace Game
