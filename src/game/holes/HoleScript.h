#pragma once

#include "data/tables/ItemDrop.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/buildings/MapObjectScript.h"
#include "game/drops/DropPackage.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {
class Transform;
}
namespace Game {
struct GlobalSettingValues;
}

namespace Quarn {

class HoleData;
class HoleViewDefinedBase;

// One diggable hole: its record, its scene object standing on its platform, its dig points
// and the rest time before it grows back. Strokes throw the dug share of its drop list; the
// last one grants the experience, the completion drops, the first-dig reward and maybe a
// power-up.
class HoleScript : public MapObjectScript {
public:
    // Name of the pool of the light that marks a hole with a first-dig treasure.
    static constexpr const char* TREASURE_LIGHT_POOL = "Holetreasure_light";
    // Name of the pool of the smoke puffed out at every stroke.
    static constexpr const char* SMOKE_POOL = "EffectHoleSmoke";
    // Seconds the smoke stays before going back to its pool.
    static constexpr float SMOKE_TIME = 1.0f;
    // Seconds from dug out to the view closing.
    static constexpr float CLOSE_DELAY = 0.5f;
    // Drops start this far above the hole.
    static constexpr float DROP_RAISE = 0.3f;
    // Cosine of the widest angle between a character's facing and a hole it can hit (75 degrees).
    static constexpr float FACING_COS = 0.2588f;

    // The result of the power-up roll of a dug-out hole.
    struct PowerUp {
        int32_t itemId = 0; // 101 gold shovel, 102 silver shovel, 103 coin bag; 0 none
        float radian = 0;   // horizontal throw direction
    };

    // Keeps the record and the object and finds the view; a full stock of dig points.
    void SetData(std::shared_ptr<HoleData> data, Engine::GameObject* obj);
    // Shown exactly when its platform is open; marks a buried treasure.
    void OnInit();
    // Its platform has been bought.
    void OnPlatformOpen();
    // True when it stands on open ground and has dig points left.
    bool Available() const;
    // True when a character at `player`, facing `playerForward`, reaches this hole: open, not
    // dug out, at most sqrt(`digDistanceSqr`) away and within about 75 degrees of the facing.
    bool ContactWithPlayer(const Engine::Transform* player, const Engine::Vector3& playerForward,
                           float digDistanceSqr) const;
    // One stroke of strength `atk`: smoke, dig points, the dug share of the drops, the view,
    // and when no points are left the dig-out.
    void OnDig(float atk);
    // Per frame: a dug-out hole counts down to its rebirth and its view's close.
    void UpdateLogic(float delta);
    // Grows back with a full stock and a fresh drop memory.
    void Reborn();
    // Closes the view of a dug-out hole.
    void CloseView();
    // Shows the treasure light when the first dig still holds a reward.
    void CheckTreasure();
    // Shows or hides the treasure light.
    void SetTreasureLightVisible(bool value);
    // Hides the light, then destroys the object.
    void Destroy() override;
    // The record.
    HoleData* Data() const { return data.get(); }
    // The view on the hole's object, or null.
    HoleViewDefinedBase* GetView() const;
    // True while the treasure light is shown.
    bool HasTreasureLight() const { return static_cast<bool>(treasureLight); }
    // Pieces of each item already thrown from the gradual drop list since the hole was fresh,
    // by item id (ascending).
    using ThrownCounts = std::vector<std::pair<int32_t, int32_t>>;
    const ThrownCounts& GetDropItemCount() const { return dropItemCount; }

    // The gradual drops owed once the fraction `dug` (0 to 1) is dug, remembered as given; the
    // list is the hole's own, good until the next call.
    const std::vector<DropPackage>& TakeGradualDrops(float dug);
    // Rolls for a power-up with the odds (percent) of `setting`, on the loot stream.
    static PowerUp RollPowerUp(const Game::GlobalSettingValues& setting);

    float hp = 0;                      // dig points left
    float rebornTime = 0;              // seconds to growing back, counted while hp <= 0
    float closeTime = 0;               // seconds to closing the view; 0 when none is pending
    Engine::Vector3 layoutScale{1.0f}; // the size the layout gives it, which regrowth returns to

private:
    void ShowSmoke(const Engine::Vector3& at);
    void DigOut(const Engine::Vector3& dropPos);
    void GiveFirstDrop(const Engine::Vector3& dropPos);
    void ThrowDrops(const Game::DropList& list, const Engine::Vector3& dropPos) const;
    void Throw(const DropPackage& drop, const Engine::Vector3& dropPos) const;
    void ShowPowerUp(const PowerUp& powerUp, const Engine::Vector3& dropPos) const;
    float FullHp() const;

    std::shared_ptr<HoleData> data;                // shared with the grid model
    ThrownCounts dropItemCount;                    // item id -> pieces thrown by strokes
    std::vector<DropPackage> gradualDrops;         // what TakeGradualDrops owes, kept for its room
    std::vector<DropPackage> firstDrops;           // what GiveFirstDrop throws, kept for its room
    Engine::Ref<HoleViewDefinedBase> viewDefined;  // the view on the object
    Engine::Ref<Engine::GameObject> treasureLight; // shown light, or none
};

} // namespace Quarn
