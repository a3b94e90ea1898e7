#pragma once

#include "game/buildings/PaymentPace.h"

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SimulationClock.h"
#include "game/GameContextUser.h"
#include "map/render/MapUtils.h"

#include <memory>

namespace Engine {
class GameObject;
}

namespace Quarn {

class PlatformData;
class CostItemScript;

// One platform of the world: decides at load whether it is open and puts its tile into the
// instanced floor renderer of its road pattern (only open tiles are drawn). A closed platform
// next to open ground is for sale: its ghost (an outline over the water) shows the ground to
// pay on, a price label rises when the player comes near, and the player pays while standing
// on its inner square; paid in full, it opens and its tile springs up.
class PlatformScript : public GameContextUser {
public:
    // Squared distance within which the price label shows.
    static constexpr float LABEL_DISTANCE_SQR = 25.0f;
    // Half the side of the inner square where the player pays.
    static constexpr float PAY_HALF_SIZE = 2.05f;
    // Seconds of the label's and the tile's scale tweens.
    static constexpr float TWEEN_TIME = 0.3f;
    // The price label's pool.
    static constexpr const char* COST_ITEM_POOL = "CostItem";
    // The label floats this high over the platform's centre, tilted to the camera.
    static constexpr float LABEL_HEIGHT = 1.3f;
    static constexpr float LABEL_PITCH = 45.0f;

    virtual ~PlatformScript() = default;
    // Keeps the record and the floor tile it is drawn with.
    void SetData(std::shared_ptr<PlatformData> data, const MapUtils::FloorData& floor);
    // Once per world load: open when fully paid; adds the tile, drawn only when open.
    void OnInit();
    // Every frame while the game runs: the label and the payment.
    virtual void UpdateLogic(float delta);
    // At world unload: a shown label goes back to its pool.
    virtual void Destroy();
    // The record.
    PlatformData* Data() const { return data.get(); }
    // The shared record.
    const std::shared_ptr<PlatformData>& SharedData() const { return data; }
    // Which renderer draws the tile and how.
    const MapUtils::FloorData& GetFloor() const { return go; }
    // The tile's item in its renderer, -1 before OnInit.
    int32_t GetRenderIndex() const { return renderIndex; }
    // True while the ghost (the outline of a platform for sale) is drawn.
    bool IsGhostShown() const { return ghostShown; }
    // The price label while shown (growing, shown or shrinking), else null.
    Engine::GameObject* GetCostItem() const { return costItem.Get(); }
    // The tile's scale while it springs up.
    const Engine::Vector3& GetTweenScale() const { return tweenScale; }

protected:
    // One payment step's worth for a frame of `delta` at the current speed.
    int32_t StepAmount(float delta) const;

private:
    void ShowLabel();
    void HideLabel();
    void ReturnLabel();
    void Pay(float delta);
    void Open();
    void SetTile(const Engine::Vector3& scale);
    void ShowGhost(bool shown);

    std::shared_ptr<PlatformData> data;                              // shared with the grid model
    MapUtils::FloorData go;                                          // floor renderer, turn and x scale
    float distanceSqr = LABEL_DISTANCE_SQR;                          // label radius, squared
    PaymentPace pace;                                                // how fast standing here pays
    Engine::SimulationClock payClock;                                // the pace's ticks
    int32_t renderIndex = -1;                                        // item in floors[go.Index]
    int32_t ghostIndex = -1;                                         // item in the ghost renderer
    bool ghostShown = false;                                         // closed and for sale
    Engine::Vector3 tweenScale{0.0f};                                // tile scale while it springs up
    Engine::Ref<Engine::GameObject> costItem;                        // the pooled price label
    bool shrinking = false;                                          // the label is on its way out
    int64_t shownPrice = -1;                                         // price text on the label
    std::shared_ptr<bool> aliveToken = std::make_shared<bool>(true); // for tween callbacks
};

} // namespace Quarn
