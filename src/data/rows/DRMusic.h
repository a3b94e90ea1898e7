#pragma once

#include "data/tables/ColumnType.h"
#include "data/tables/DataRow.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Music" table. A music track.
class DRMusic : public DataRow<DRMusic> {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DRMusic";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 1> COLUMNS = {ColumnType::String};

    // Music asset name.
    const std::string& AssetName() const { return m_AssetName; }

private:
    friend class DataRow<DRMusic>;
    // The fields in file order.
    auto Fields() { return FieldList(m_AssetName); }

    std::string m_AssetName;
};

} // namespace Game
