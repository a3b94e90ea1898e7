#pragma once

#include "data/rows/DRUpgrade.h"
#include "framework/datatable/DataTableComponent.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Game {

// Upgrade rows by type and level, and each type's maximum level.
class UpgradeExtension {
public:
    // Takes the rows of the unnamed DRUpgrade table of `tables` (copied, in file order).
    static void OnInit(const Framework::DataTableComponent& tables);
    // Takes the given rows (copied, in the given order).
    static void OnInit(const std::vector<const DRUpgrade*>& rows);
    // The first row of `type` at `level`, or null.
    static const DRUpgrade* GetItem(int32_t type, int32_t level);
    // As GetItem for callers that cannot go on without the row: a missing one is logged and
    // throws DataError.
    static const DRUpgrade& RequireItem(int32_t type, int32_t level);
    // The highest level of `type`; 0 when the type has no rows.
    static int32_t GetMaxLevel(int32_t type);

private:
    static std::vector<DRUpgrade> s_Rows;
    static std::map<int32_t, int32_t> s_MaxLevel;
};

} // namespace Game
