#pragma once

#include "engine/core/Math.h"
#include "game/drops/DropPackage.h"
#include "game/drops/EntityData.h"
#include "game/drops/ShowDataSlot.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Framework {
class EntityComponent;
}

namespace Quarn {

class BaseCharacter;
class DropMoney;
class GameBaseController;

// Where drops go, a job of the controller: throwing packs out of a hole or a chest, choosing
// who a landed drop flies to, the first rewards still on the ground, and the power-ups the
// player picks up.
class DropRouter {
public:
    // At most this many gold drops, and as many sand drops, are out at once (thrown, lying or
    // flying to a character). A pack thrown over that adds what it carries to the loose drop
    // of its kind nearest to where it was thrown: gold piling up around the workers' holes
    // while the player is away keeps its value without a drop for every unit.
    static constexpr int MAX_DROPS_OF_A_KIND = 120;

    // The drops of `game`, which owns the router.
    explicit DropRouter(GameBaseController& game) : game(game) { pendingFirstDrops.reserve(PENDING_ROOM); }

    // Fills the entity pools at world build with every drop that can be out at once (gold and
    // sand up to MAX_DROPS_OF_A_KIND and a few more, sand flying from buildings, a few of each
    // treasure and power-up): a show in play then makes no instance.
    void Reserve(Framework::EntityComponent& entities);
    // The closest loose sand drop no one is fetching yet, strictly nearer than
    // sqrt(`distanceSqr`) to `pos`; the earlier shown wins a tie; null if none.
    DropMoney* GetNearestDropSand(const Engine::Vector3& pos, float distanceSqr) const;
    // Scatters the package's units from `dropPos` in up to ten packs, each about a tenth of
    // what it is sized by, all thrown around one random direction.
    void DropPackageItem(const Engine::Vector3& dropPos, const DropPackage& drop);
    // Throws one pack of `count` units from 0.3 above `dropPos` toward angle `radian`; over
    // MAX_DROPS_OF_A_KIND of its kind, adds them to the nearest loose drop of that kind instead
    // (never a first reward's pack, nor into one).
    void DropItem(const Engine::Vector3& dropPos, int32_t itemId, int32_t count, float radian,
                  int32_t firstDropHole = 0);
    // True while packs of hole `holeUid`'s first reward are out and not all credited.
    bool IsFirstDropPending(int32_t holeUid) const { return FindPending(holeUid) != pendingFirstDrops.end(); }
    // A pack of hole `holeUid`'s first reward reached a character. When the last one has, the
    // world save records the reward as given: a reward still on the ground when the game is
    // closed is thrown again next time instead of being lost.
    void OnFirstDropCredited(int32_t holeUid);
    // The world save records hole `holeUid`'s first reward as given, once the user's save holding
    // it has been handed to the writer.
    void RecordFirstReward(int32_t holeUid);
    // Shows power-up `itemId` at `pos`, falling toward angle `radian`.
    void ShowPowerUp(const Engine::Vector3& pos, int32_t itemId, float radian);
    // The character a grounded drop should fly to: the player within its pickup radius, or for
    // sand the first worker within its own; null if none.
    BaseCharacter* GetMoneySuckCharacter(const DropMoney* drop, int32_t itemId) const;
    // Forgets the first rewards in flight: their packs went with the world, so the rewards
    // stay unrecorded and are thrown again.
    void ForgetFirstDrops() { pendingFirstDrops.clear(); }
    // Applies a power-up the player touched: coin bag gold, or a special shovel for its time.
    void GotItem(int32_t itemId);

private:
    // The loose gold or sand drop nearest to `pos` that a pack of `itemId` would join, when
    // MAX_DROPS_OF_A_KIND of that kind are out already; null otherwise.
    DropMoney* FindDropToJoin(const Engine::Vector3& pos, int32_t itemId) const;

    GameBaseController& game;
    ShowDataSlot<DropData> dropData;    // what each pack is shown with
    ShowDataSlot<DropData> powerUpData; // what each power-up is shown with
    using Pending = std::vector<std::pair<int32_t, int32_t>>;
    // Holes whose first reward may be out at once, with room made up front.
    static constexpr size_t PENDING_ROOM = 16;
    Pending::const_iterator FindPending(int32_t holeUid) const;
    Pending pendingFirstDrops; // hole uid -> first-reward packs not credited yet, by uid
};

} // namespace Quarn
