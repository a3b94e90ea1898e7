#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SimulationClock.h"
#include "game/characters/AiState.h"
#include "game/characters/BaseCharacter.h"
#include "kernel/counter/Counter.h"

#include <vector>

namespace Kernel {
class Event;
}

namespace Quarn {

class DropMoney;
class HoleScript;
class StorageScript;

// A worker of a storage building: wanders to nearby holes and loose sand, digs, lets sand
// fly into its bag and, with a full bag, walks home and unloads one sand a frame. The
// controller creates it (CreateAi) and calls UpdateLogic every running frame.
class Ai : public Engine::ComponentT<Ai, BaseCharacter> {
public:
    // Seconds between two decisions (dig, pick a target).
    static constexpr float CHECK_DIG_TIME = 1.0f;
    // Seconds between two re-aims at the waypoint.
    static constexpr float RE_DIRECTION_TIME = 0.3f;
    // A waypoint counts as reached within this squared distance.
    static constexpr float WAYPOINT_REACHED_SQR = 0.1f;
    // Squared search radius for loose sand.
    static constexpr float SAND_SEARCH_SQR = 10.0f;
    // While unloading, one flying piece is shown for this many sand.
    static constexpr int32_t UNLOAD_PIECE_EVERY = 4;
    // Squared search radius for holes.
    static constexpr float HOLE_SEARCH_SQR = 100.0f;

    ~Ai() override;
    // The start step: sand piles, upgrade values, the upgrade listener.
    void Start() override;
    void OnDestroy() override;
    // One frame of the state machine.
    void UpdateLogic(float delta) override;
    // A sand drop has reached the bag.
    void AddSand(int32_t value) override;
    // Shows one sand pile per 10 sand in the bag.
    void OnSandChange();
    // Re-reads speed, dig power or bag size when that upgrade was bought.
    void UpdateHandle(Kernel::Event* e);
    // Plans the way home; false when there is none (nothing changes then).
    bool SeekActionZone();
    // Walks the current path; true once its last waypoint is reached.
    bool UpdatePath(float delta);
    // Turns toward `pos` and walks there.
    void MoveToPoint(const Engine::Vector3& pos);

    AiState GetState() const { return state; }
    int32_t GetSandCount() const { return sandCount; }
    const std::vector<Engine::Vector3>& GetMoveList() const { return moveList; }
    int32_t GetMoveIndex() const { return moveIndex; }
    const Engine::Vector3& GetTargetPos() const { return targetPos; }
    float GetCheckDig() const { return checkDig; }
    // True while the worker is walking to a hole or a sand drop it picked.
    bool HasTarget() const;
    // The hole it walks to, or null.
    HoleScript* GetTargetHole() const { return targetHole; }

    int32_t FullSandCount = 100;                   // bag size
    Engine::Vector3 ActionZonePos{0.0f};           // home, the storage's action zone
    Quarn::StorageScript* StorageScript = nullptr; // the storage it works for (owned by the controller)

private:
    void ReadUpgrade(int32_t type);
    void StopListening();
    // At the storage's door: one sand into it each tick of a 60-frame second.
    void UpdateHome(float delta);
    void UnloadOne();
    void UpdateSearch(float delta);
    bool KeepsTarget() const;
    void ChooseTarget();
    bool TakeDropPath(const Engine::Vector3& pos);
    bool TakeHolePath(const Engine::Vector3& pos);
    bool PlanPath(const Engine::Vector3& to);
    void StartPath();
    void ClearTarget();

    int32_t sandCount = 0;                     // sand in the bag
    static constexpr size_t PATH_ROOM = 64;    // waypoints each path list has room for
    std::vector<Engine::Vector3> moveList;     // current path
    std::vector<Engine::Vector3> pathScratch;  // where a new path is searched
    int32_t moveIndex = 0;                     // waypoint being walked to
    float checkDig = CHECK_DIG_TIME;           // to the next decision
    float homeRetryTime = 0;                   // to the next try for a way home with a full bag
    float reDirectionTime = RE_DIRECTION_TIME; // to the next re-aim
    Kernel::Counter returnHomeTimer{1.0f};     // paces the re-planning of the way home
    Engine::SimulationClock unloadClock;       // the unloading's ticks
    AiState state = AiState::SEARCH;           // what it is doing
    Engine::Vector3 targetPos{0.0f};           // waypoint being walked to
    HoleScript* targetHole = nullptr;          // the hole it walks to (owned by the controller)
    Engine::Ref<DropMoney> targetDrop;         // the sand drop it walks to
    int32_t targetDropId = 0;                  // that drop's entity id: pooled drops come back as others
    bool started = false;                      // the start step has run
    bool listening = false;                    // the upgrade listener is on
};

} // namespace Quarn
