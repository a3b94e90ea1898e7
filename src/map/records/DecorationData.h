#pragma once

#include "map/layout/ScriptableDecoration.h"
#include "map/records/IMapCollisionData.h"
#include "map/records/MapObjectData.h"

namespace Quarn {

// Map record of one decoration: blocks its rectangle while its platform is open.
class DecorationData : public MapObjectData, public IMapCollisionData {
public:
    // A decoration from its layout record.
    explicit DecorationData(const Quarn::ScriptableDecoration& record)
        : Pos(record.Pos), ScriptableDecoration(record) {
        SetPosition(record.Pos, true);
    }

    bool GetPlatformOpen() const override { return PlatformOpen; }
    void SetPlatformOpen(bool value) override { PlatformOpen = value; }
    bool GetOpened() const override { return PlatformOpen; }
    int32_t GetPlatformIndex() const override { return Index; }
    Engine::Vector3 GetBoundMin() const override { return ScriptableDecoration.BoundMin; }
    Engine::Vector3 GetBoundMax() const override { return ScriptableDecoration.BoundMax; }

    Engine::Vector3 Pos;                              // position from the layout
    bool PlatformOpen = false;                        // its platform is open
    Quarn::ScriptableDecoration ScriptableDecoration; // its layout record
};

} // namespace Quarn
