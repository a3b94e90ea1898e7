#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/buildings/BuildScript.h"

namespace Quarn {

// A finished building the player uses by walking into its action zone (trade post, storage,
// generator, upgrade shop, boat pier). The kinds override the enter, stay and exit calls.
class BuildInteractiveScript : public BuildScript {
public:
    // Radius of the action zone in the ground plane: the digger (4 units a second) overshooting
    // the zone's middle by a push 0.15 s too long (0.73 units with the stick's way home) is
    // still inside.
    static constexpr float ACTION_ZONE_RADIUS = 0.9f;
    static constexpr float ACTION_ZONE_RADIUS_SQR = ACTION_ZONE_RADIUS * ACTION_ZONE_RADIUS;

    // The common part, then finds the view's action zone (logged when the template has none).
    void SetData(std::shared_ptr<BuildData> data, Engine::GameObject* obj) override;
    // The common part, then, once finished, tells the zone calls where the player is.
    void UpdateLogic(float delta) override;
    // The player has just stepped into the zone.
    virtual void OnPlayerEnterActionZone() {}
    // Every frame the player is in the zone, the entering frame included.
    virtual void OnPlayerStayActionZone() {}
    // The player has just left the zone.
    virtual void OnPlayerExitActionZone() {}
    // Where the zone lies, at ground height.
    const Engine::Vector3& GetActionZonePos() const { return actionZonePos; }
    // The zone's object, or null when the template has none.
    Engine::GameObject* GetActionZone() const { return actionZone.Get(); }
    // True while the player is in the zone.
    bool IsPlayerInActionZone() const { return isPlayerInActionZone; }
    // True while the zone's ring shows its bright look.
    bool IsZoneLit() const { return zoneLit; }

protected:
    // Runs the enter, stay and exit calls for a player standing at `playerPos`.
    void UpdateActionZone(const Engine::Vector3& playerPos);
    // The zone's ring brightens while the player is inside.
    void LightZoneMark(bool lit);

    Engine::Ref<Engine::GameObject> actionZone; // the view's zone marker
    Engine::Vector3 actionZonePos{0.0f};        // zone position with y = 0
    bool isPlayerInActionZone = false;          // entered and not yet left
    Engine::MaterialPtr zoneMaterial;           // the ring's look as authored
    bool zoneLit = false;                       // the ring shows the bright look
};

} // namespace Quarn
