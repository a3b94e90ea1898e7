#pragma once

#include "map/layout/ScriptableHole.h"
#include "map/records/MapObjectData.h"

namespace Game {
class DRHole;
}

namespace Quarn {

// Map record of one hole.
class HoleData : public MapObjectData {
public:
    // A hole from its layout record and its table row (owned by the data tables).
    HoleData(const ScriptableHole& record, const Game::DRHole* config);

    // Key under which the world save remembers its first drop: floor(x) * 10000 + floor(z).
    int32_t GetUid() const;

    bool PlatformOpen = false;  // the platform under it is open
    const Game::DRHole* Config; // the hole's row; not owned
    Engine::Vector3 pos{0.0f};  // position from the layout
};

} // namespace Quarn
