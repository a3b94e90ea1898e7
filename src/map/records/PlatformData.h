#pragma once

#include "map/layout/ScriptablePlatform.h"
#include "map/records/MapObjectData.h"

namespace Game {
class DRPlatform;
}

namespace Quarn {

// Map record of one platform.
class PlatformData : public MapObjectData {
public:
    // A closed platform made from its layout record, drawn turned by `rotation` (degrees) and
    // scaled by `scale`; `config` is its price row (owned by the data tables).
    PlatformData(const ScriptablePlatform& record, const Engine::Vector3& rotation,
                 const Engine::Vector3& scale, const Game::DRPlatform* config);

    bool OpenAble = false;          // closed and next to an open platform
    const Game::DRPlatform* Config; // price item and amount; not owned
    Engine::Vector3 Pos{0.0f};      // where its tile is drawn
    Engine::Vector3 Rotation{0.0f}; // tile rotation, degrees
    Engine::Vector3 Scale{1.0f};    // tile scale
};

} // namespace Quarn
