#pragma once

#include "data/tables/ColumnType.h"
#include "framework/datatable/DataRowBase.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Entity" table. An entity type: its template.
class DREntity : public Framework::DataRowBase {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DREntity";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 1> COLUMNS = {ColumnType::String};

    // Entity template name.
    const std::string& AssetName() const { return m_AssetName; }

    bool ParseDataRow(const std::string& dataRowString, const void* userData) override;
    bool ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length,
                      const void* userData) override;

private:
    std::string m_AssetName;
};

} // namespace Game
