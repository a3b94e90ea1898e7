#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Transform;
}

namespace Quarn {

class BaseCharacter;
class GameBaseController;
class HoleScript;

// Digging, a job of the controller: which holes a character's stroke reaches and how hard it
// strikes them, the special shovels the player digs with for a while, and the holes a worker
// may walk to.
class Digging {
public:
    // The digging of `game`'s characters, which owns the job.
    explicit Digging(GameBaseController& game) : game(game) {}

    // True when a hole lies within the character's reach in front of it.
    bool CanDigHole(const BaseCharacter* character) const;
    // One dig stroke of a character on every hole in reach.
    void Dig(BaseCharacter* character);
    // A random one of the open, undug holes closer than sqrt(`distanceSqr`) to `pos`; null if none.
    HoleScript* GetNearestHole(const Engine::Vector3& pos, float distanceSqr) const;

    // Starts a special shovel (101 gold, 102 silver) for `duration` seconds.
    void StartShovel(int32_t itemId, float duration);
    // Counts the shovel's time down; back to the normal shovel when it is up.
    void UpdateShovel(float delta);
    // How much the player's squared reach grows: 4 with the silver shovel, else 1.
    float ShovelDistanceScale() const;
    // The special shovel in use: 0 none, 101 gold, 102 silver.
    int32_t GetShovelId() const { return shovelId; }
    // Seconds left with the special shovel.
    float GetShovelLeftTime() const { return shovelLeftTime; }

private:
    // A character's stroke: where it stands, where it faces and how far it reaches (squared),
    // found once for all the holes it is tried on.
    struct Stroke {
        const Engine::Transform* transform = nullptr;
        Engine::Vector3 forward{0, 0, 1};
        float distanceSqr = 0;
    };
    Stroke StrokeOf(const BaseCharacter& character) const;
    static bool Reaches(const HoleScript& hole, const Stroke& stroke);
    float StrengthFactor(const BaseCharacter& character) const;

    GameBaseController& game;
    int32_t shovelId = 0;                       // 0 none, 101 gold, 102 silver
    float shovelLeftTime = 0;                   // seconds left with it
    mutable std::vector<HoleScript*> nearHoles; // GetNearestHole's candidates, kept for their room
};

} // namespace Quarn
