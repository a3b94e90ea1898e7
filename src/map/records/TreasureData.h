#pragma once

#include "engine/core/Math.h"
#include "map/layout/ScriptableTreasure.h"
#include "map/records/IMapCollisionData.h"
#include "map/records/MapObjectData.h"

namespace Quarn {

// Map record of one treasure chest: blocks its rectangle while its platform is open and it
// has not been opened.
class TreasureData : public MapObjectData, public IMapCollisionData {
public:
    // A chest from its layout record.
    explicit TreasureData(const ScriptableTreasure& record) : Pos(record.Pos), ScriptableData(record) {
        SetPosition(record.Pos, true);
    }

    // Key under which the world save remembers the opening: floor(x) * 10000 + floor(z).
    int32_t GetUid() const {
        return Engine::Math::FloorToInt(Pos.x) * 10000 + Engine::Math::FloorToInt(Pos.z);
    }

    bool GetPlatformOpen() const override { return PlatformOpen; }
    void SetPlatformOpen(bool value) override { PlatformOpen = value; }
    bool GetOpened() const override { return PlatformOpen && !Rewarded; }
    int32_t GetPlatformIndex() const override { return Index; }
    Engine::Vector3 GetBoundMin() const override { return ScriptableData.BoundMin; }
    Engine::Vector3 GetBoundMax() const override { return ScriptableData.BoundMax; }

    Engine::Vector3 Pos;               // position from the layout
    bool Rewarded = false;             // opened already, from the world save
    bool PlatformOpen = false;         // its platform is open
    ScriptableTreasure ScriptableData; // its layout record
};

} // namespace Quarn
