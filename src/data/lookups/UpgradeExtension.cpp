/*
 * Keeps a static copy of the upgrade rows plus an index of the highest level per type, shared by
 * all callers. OnInit fills both and has to run before the lookups, which find nothing until then.
 * GetItem scans the copy, and RequireItem builds on it.
 */
#include "data/lookups/UpgradeExtension.h"

#include "data/tables/DataError.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Game {

std::vector<DRUpgrade> UpgradeExtension::s_Rows;
std::map<int32_t, int32_t> UpgradeExtension::s_MaxLevel;

void UpgradeExtension::OnInit(const Framework::DataTableComponent& tables) {
    const auto* table = tables.GetDataTable<DRUpgrade>();
    if (!table) {
        Engine::Log::Error("The Upgrade data table is not loaded: there are no upgrades.");
        // The empty list also clears rows left from an earlier call, so no stale upgrade is found.
        OnInit(std::vector<const DRUpgrade*>{});
        return;
    }
    OnInit(table->GetAllDataRows());
}

void UpgradeExtension::OnInit(const std::vector<const DRUpgrade*>& rows) {
    // Pointers and references from GetItem and RequireItem point into this vector, so a new OnInit
    // invalidates them.
    s_Rows.clear();
    s_MaxLevel.clear();
    s_Rows.reserve(rows.size());
    for (const DRUpgrade* row : rows) {
        s_Rows.push_back(*row);
        auto [it, fresh] = s_MaxLevel.emplace(row->Type(), row->Level());
        // Rows may come in any order: levels 1, 3, 2 leave 3.
        if (!fresh && row->Level() > it->second) {
            it->second = row->Level();
        }
    }
}

const DRUpgrade* UpgradeExtension::GetItem(int32_t type, int32_t level) {
    for (const DRUpgrade& row : s_Rows) {
        if (row.Type() == type && row.Level() == level) {
            return &row;
        }
    }
    return nullptr;
}

const DRUpgrade& UpgradeExtension::RequireItem(int32_t type, int32_t level) {
    if (const DRUpgrade* row = GetItem(type, level)) {
        return *row;
    }
    const std::string message =
        fmt::format("the Upgrade table has no row of type {} at level {}", type, level);
    Engine::Log::Error(message);
    throw DataError(message);
}

int32_t UpgradeExtension::GetMaxLevel(int32_t type) {
    const auto it = s_MaxLevel.find(type);
    return it == s_MaxLevel.end() ? 0 : it->second;
}

} // namespace Game
