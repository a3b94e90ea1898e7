/*
 * Places a hole on the lattice and derives its save key from its layout position.
 */
#include "map/records/HoleData.h"

#include <cmath>

namespace Quarn {

HoleData::HoleData(const ScriptableHole& record, const Game::DRHole* config)
    : Config(config), pos(record.Pos) {
    SetPosition(record.Pos, true);
}

int32_t HoleData::GetUid() const {
    // Floor, not truncation, keeps negative cells apart: x = -0.5, z = 3.2 gives -1 * 10000 + 3 =
    // -9997.
    return static_cast<int32_t>(std::floor(pos.x)) * 10000 + static_cast<int32_t>(std::floor(pos.z));
}

} // namespace Quarn
