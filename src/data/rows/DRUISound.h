#pragma once

#include "data/tables/ColumnType.h"
#include "data/tables/DataRow.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "UISound" table. A UI sound.
class DRUISound : public DataRow<DRUISound> {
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

private:
    friend class DataRow<DRUISound>;
    // The fields in file order.
    auto Fields() { return FieldList(m_AssetName, m_Priority, m_Volume); }

    std::string m_AssetName;
    int m_Priority = 0;
    float m_Volume = 0.0f;
};

} // namespace Game
