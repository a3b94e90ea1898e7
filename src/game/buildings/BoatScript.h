#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/AlertInfo.h"
#include "game/buildings/BuildInteractiveScript.h"

#include <cstdint>
#include <string>

namespace Engine {
class Transform;
}

namespace Quarn {

// A boat pier: walking into its zone offers the trip to the next or the previous world. On
// yes the controller jumps the player onto the seat and drives the boat out along the pier.
class BoatScript : public BuildInteractiveScript {
public:
    // True for the pier that leaves for the next world, false for the one that arrives from it.
    bool IsExit = false;

    // The parts the template marks (from its BoatDefined).
    Engine::Ref<Engine::Transform> Seat; // where a boarding player lands
    Engine::Ref<Engine::Transform> Born; // where an arriving player stands
    Engine::Ref<Engine::Transform> Boat; // the boat body that moves

    // The question of the travel prompt for world `worldId`.
    static std::string TravelQuestion(int32_t worldId);
    // The world a pier offers in `world`: world 1 offers world 2; elsewhere an exit pier the
    // next world (world 1 after the last) and an arrival pier world 1.
    static int32_t Destination(bool isExit, int32_t world);

    // The building setup, then the boat: its parts, the boat back at the quay, and the
    // direction it leaves in.
    void SetData(std::shared_ptr<BuildData> data, Engine::GameObject* obj) override;
    // Asks whether to travel and pauses the game while the question is open.
    void OnPlayerEnterActionZone() override;
    // Yes: play resumes and the player boards.
    void GoToWorldHandle();
    // No or close: play resumes; the prompt comes back only after leaving the zone.
    void CancelHandle();
    // Shows or hides the foam behind the boat.
    void ShowWake(bool show);

    // The unit direction the boat leaves in.
    const Engine::Vector3& GetDriveDirection() const { return DriveDirection; }
    // The world the prompt offers.
    int32_t GetGoWorldId() const { return goWorldId; }

private:
    Game::AlertInfo alertInfo;            // the question, alive while the form shows it
    Engine::Ref<Engine::GameObject> wake; // foam behind the boat
    Engine::Vector3 DriveDirection{1.0f, 0.0f, 0.0f};
    int32_t goWorldId = 0;
};

} // namespace Quarn
