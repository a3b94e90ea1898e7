/*
 * Looks up the effect of the user's current upgrade level and turns such effects into whole
 * numbers. Current joins the level held by UserData with the rows held by UpgradeExtension; the
 * conversions are separate and keep no state.
 */
#include "data/lookups/UpgradeValue.h"

#include "data/lookups/UpgradeExtension.h"
#include "data/user/UserData.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <cmath>

namespace Game {

std::optional<float> UpgradeValue::Current(int32_t type) {
    const int32_t level = UserData::Instance().GetUpgradeLevel(type);
    if (const DRUpgrade* row = UpgradeExtension::GetItem(type, level)) {
        return row->Value();
    }
    Engine::Log::Error("the Upgrade table has no row of type {} at level {}", type, level);
    return std::nullopt;
}

int32_t UpgradeValue::BagCapacity(float value) {
    return Engine::Math::RoundToInt(value);
}

int32_t UpgradeValue::HouseCapacity(float value) {
    // 7.9 gives 7 and -7.9 gives -7, where rounding down would give -8.
    return static_cast<int32_t>(std::trunc(value));
}

int32_t UpgradeValue::NpcCount(float value) {
    return Engine::Math::FloorToInt(value);
}

int32_t UpgradeValue::GeneratorCapacity(float value) {
    return Engine::Math::RoundToInt(value);
}

} // namespace Game
