#pragma once

#include "data/tables/ColumnType.h"
#include "data/tables/DataRow.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Row of the "UIForm" table. A UI form: its template, group and opening rules.
class DRUIForm : public DataRow<DRUIForm> {
public:
    // The row type's name, as messages give it.
    static constexpr std::string_view TYPE_NAME = "DRUIForm";
    // The column kinds of the fields, in file order.
    static constexpr std::array<ColumnType, 4> COLUMNS = {ColumnType::String, ColumnType::String,
                                                          ColumnType::Bool, ColumnType::Bool};

    // Form template name.
    const std::string& AssetName() const { return m_AssetName; }
    // UI group the form opens in.
    const std::string& UIGroupName() const { return m_UIGroupName; }
    // False: refused while the same form is open or loading.
    bool AllowMultiInstance() const { return m_AllowMultiInstance; }
    // Pauses the forms it covers.
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

private:
    friend class DataRow<DRUIForm>;
    // The fields in file order.
    auto Fields() {
        return FieldList(m_AssetName, m_UIGroupName, m_AllowMultiInstance, m_PauseCoveredUIForm);
    }

    std::string m_AssetName;
    std::string m_UIGroupName;
    bool m_AllowMultiInstance = false;
    bool m_PauseCoveredUIForm = false;
};

} // namespace Game
