#pragma once

#include <cstdint>
#include <memory>

namespace Quarn {

class BoatScript;
class GameBaseController;
class UpcastMotion;

// The boat ride, a job of the controller: the jump onto the seat, the drive out under the
// loading mask and the change of world at its end.
class BoatRide {
public:
    // Jump height and gravity of the boarding jump, ride length and the time left when the
    // loading mask comes in.
    static constexpr float JUMP_HEIGHT = 1.0f;
    static constexpr float JUMP_GRAVITY = 10.0f;
    static constexpr float DRIVE_TIME = 2.0f;
    static constexpr float MASK_TIME = 1.0f;

    // A ride of `game`'s digger, which owns the ride.
    explicit BoatRide(GameBaseController& game);
    ~BoatRide();
    BoatRide(const BoatRide&) = delete;
    BoatRide& operator=(const BoatRide&) = delete;

    // The player accepted a trip: jumps onto the boat's seat, and the boat takes it to world
    // `toWorldId`. Only from the running game; a second call while a ride runs does nothing.
    void Board(BoatScript* boat, int32_t toWorldId);
    // One frame of the jump (status BOAT) or of the drive (BOAT_RUN).
    void Update(float delta);

    // Forgets the pier: it went with the world it belongs to.
    void ForgetBoat() { driveBoat = nullptr; }
    // The boat of the running ride, or null.
    const BoatScript* GetDriveBoat() const { return driveBoat; }
    // Seconds of the ride left once the boat drives.
    float GetDriveTime() const { return driveTime; }
    // Destination of the ride.
    int32_t GetToWorld() const { return toWorld; }
    // The boarding jump, or null before the first trip.
    const UpcastMotion* GetAboardMotion() const { return aboardMotion.get(); }

private:
    GameBaseController& game;
    BoatScript* driveBoat = nullptr;            // boat being ridden; the pier goes with its world
    std::unique_ptr<UpcastMotion> aboardMotion; // jump onto the boat
    int32_t toWorld = 0;                        // destination
    float driveTime = 0;                        // remaining ride, seconds
};

} // namespace Quarn
