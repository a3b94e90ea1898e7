/*
 * Turns the experience each level costs into running totals, then answers lookups between level
 * and experience from that shared table. OnInit replaces the table as a whole and must run before
 * the lookups mean anything.
 */
#include "data/lookups/ExpDataExtension.h"

#include "data/rows/DRExp.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Game {

std::vector<int32_t> ExpDataExtension::s_LevelNeedExp;
int32_t ExpDataExtension::s_MaxLevel = 0;

void ExpDataExtension::OnInit(const Framework::DataTableComponent& tables) {
    const auto* table = tables.GetDataTable<DRExp>();
    if (!table) {
        Engine::Log::Error("The Exp data table is not loaded: every player stays at level 1.");
        OnInit(std::vector<const DRExp*>{});
        return;
    }
    OnInit(table->GetAllDataRows());
}

void ExpDataExtension::OnInit(const std::vector<const DRExp*>& rows) {
    s_LevelNeedExp.assign(rows.size(), 0);
    int64_t total = 0;
    for (size_t k = 1; k < rows.size(); ++k) {
        // Each row holds the step to the next level: 10, 20, 30 give starts 0, 10, 30, and the
        // last value is unused.
        total += rows[k - 1]->Value();
        // Wrapping past the largest count would put a high level below a low one.
        s_LevelNeedExp[k] = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
    }
    s_MaxLevel = static_cast<int32_t>(rows.size());
}

int32_t ExpDataExtension::GetLevel(int32_t exp) {
    // Searching from the top finds the highest start reached: with starts 0, 10, 30, experience 25
    // gives level 2.
    for (int32_t level = s_MaxLevel; level >= 1; --level) {
        if (s_LevelNeedExp[static_cast<size_t>(level - 1)] <= exp) {
            return level;
        }
    }
    return 1;
}

int32_t ExpDataExtension::GetLevelExp(int32_t level) {
    // With no levels the clamp below would have its bounds reversed, which is undefined.
    if (s_MaxLevel == 0) {
        return 0;
    }
    const int32_t clamped = std::clamp(level, 1, s_MaxLevel);
    return s_LevelNeedExp[static_cast<size_t>(clamped - 1)];
}

} // namespace Game
