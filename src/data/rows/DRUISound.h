#pragma once

#include "data/tables/ColumnType.h"
#include "framework/datatable/DataRowBase.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "UISound" table. A UI sound.
class DRUISound : public Framework::DataRowBase {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DRUISound";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 3> COLUMNS = {ColumnType::String, ColumnType::Int,
                                                          ColumnType::Float};

    // UI sound asset name.
    const std::string& AssetName() const { return m_AssetName; }
    // Playback priority.
    int Priority() const { return m_Priority; }
    // Volume, 0 to 1.
    float Volume() const { return m_Volume; }

    bool ParseDataRow(const std::string& dataRowString, const void* userData) override;
    bool ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length,
                      const void* userData) override;

private:
    std::string m_AssetName;
    int m_Priority = 0;
    float m_Volume = 0.0f;
};

} // namespace Game
