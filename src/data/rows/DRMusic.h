#pragma once

#include "data/tables/ColumnType.h"
#include "framework/datatable/DataRowBase.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Music" table. A music track.
class DRMusic : public Framework::DataRowBase {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DRMusic";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 1> COLUMNS = {ColumnType::String};

    // Music asset name.
    const std::string& AssetName() const { return m_AssetName; }

    bool ParseDataRow(const std::string& dataRowString, const void* userData) override;
    bool ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length,
                      const void* userData) override;

private:
    std::string m_AssetName;
};

} // namespace Game
