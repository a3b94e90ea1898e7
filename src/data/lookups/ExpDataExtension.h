#pragma once

#include "framework/datatable/DataTableComponent.h"

#include <cstdint>
#include <vector>

namespace Game {

class DRExp;

// Player levels from the "Exp" table: the total experience at which each level begins.
class ExpDataExtension {
public:
    // Builds the level starts from the unnamed DRExp table of `tables`, rows in file order.
    static void OnInit(const Framework::DataTableComponent& tables);
    // Builds the level starts from rows given in level order.
    static void OnInit(const std::vector<const DRExp*>& rows);
    // The highest level whose start is at most `exp`; 1 below every start.
    static int32_t GetLevel(int32_t exp);
    // Total experience at which `level` begins. Levels past the ends are clamped to 1 and the
    // maximum level, so asking for the level after the last gives the last start.
    static int32_t GetLevelExp(int32_t level);
    // The number of levels.
    static int32_t GetMaxLevel() { return s_MaxLevel; }

private:
    static std::vector<int32_t> s_LevelNeedExp;
    static int32_t s_MaxLevel;
};

} // namespace Game
