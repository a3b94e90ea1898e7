#pragma once

#include "engine/core/Math.h"
#include "map/render/MapUtils.h"

#include <memory>

namespace Quarn {

class PlatformData;

// One platform of the world: decides at load whether it is open and puts its tile into the
// instanced floor renderer of its road pattern; only open tiles are drawn.
class PlatformScript {
public:
    // Squared distance within which the price label shows.
    static constexpr float LABEL_DISTANCE_SQR = 25.0f;

    virtual ~PlatformScript() = default;
    // Keeps the record and the floor tile it is drawn with.
    void SetData(std::shared_ptr<PlatformData> data, const MapUtils::FloorData& floor);
    // Once per world load: open when fully paid; adds the tile, drawn only when open.
    void OnInit();
    // Every frame while the game runs.
    virtual void UpdateLogic(float delta);
    // At world unload.
    virtual void Destroy();
    // The record.
    PlatformData* Data() const { return data.get(); }
    // The shared record.
    const std::shared_ptr<PlatformData>& SharedData() const { return data; }
    // Which renderer draws the tile and how.
    const MapUtils::FloorData& GetFloor() const { return go; }
    // The tile's item in its renderer, -1 before OnInit.
    int32_t GetRenderIndex() const { return renderIndex; }

protected:
    std::shared_ptr<PlatformData> data;     // shared with the grid model
    MapUtils::FloorData go;                 // floor renderer, turn and x scale
    float distanceSqr = LABEL_DISTANCE_SQR; // label radius, squared
    float costSpeed = 30;                   // payment speed at rest
    float timer = 0;                        // time to the next payment step
    int32_t renderIndex = -1;               // item in floors[go.Index]
    Engine::Vector3 tweenScale{0.0f};       // tile scale while it springs up
};

} // namespace Quarn
