#pragma once

#include "data/tables/ColumnType.h"
#include "data/tables/DataRow.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "Sound" table. A sound effect.
class DRSound : public DataRow<DRSound> {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DRSound";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 6> COLUMNS = {ColumnType::String, ColumnType::Int,
                                                          ColumnType::Bool,   ColumnType::Float,
                                                          ColumnType::Float,  ColumnType::Float};

    // Sound asset name.
    const std::string& AssetName() const { return m_AssetName; }
    // Playback priority.
    int Priority() const { return m_Priority; }
    // Loops.
    bool Loop() const { return m_Loop; }
    // Volume, 0 to 1.
    float Volume() const { return m_Volume; }
    // 0 flat, 1 fully positional.
    float SpatialBlend() const { return m_SpatialBlend; }
    // Distance at which a positional sound fades out.
    float MaxDistance() const { return m_MaxDistance; }

private:
    friend class DataRow<DRSound>;
    // The fields in file order.
    auto Fields() {
        return FieldList(m_AssetName, m_Priority, m_Loop, m_Volume, m_SpatialBlend, m_MaxDistance);
    }

    std::string m_AssetName;
    int m_Priority = 0;
    bool m_Loop = false;
    float m_Volume = 0.0f;
    float m_SpatialBlend = 0.0f;
    float m_MaxDistance = 0.0f;
};

} // namespace Game
