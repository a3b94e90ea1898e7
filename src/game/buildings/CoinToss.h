#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>

namespace Engine {
class GameObject;
}

namespace Quarn {

// The coins a trade post throws at the digger while it trades: a few coin models of the post's
// template, each thrown in an arc from the post to wherever the digger is, hidden again when it
// lands. The coins are the template's own, so a throw only moves what is already there.
class CoinToss {
public:
    // Coins a post owns; a throw while all of them are in the air is left out.
    static constexpr size_t COINS = 10;
    // Seconds from the post to the digger.
    static constexpr float FLIGHT_TIME = 0.45f;
    // How far the arc rises above the straight line at its middle.
    static constexpr float ARC_HEIGHT = 1.3f;
    // Turns a coin makes in the air.
    static constexpr float SPIN_TURNS = 1.5f;
    // Shortest time between two landing sounds: at the fastest trades the coins land every
    // few frames, and one chime a frame would be a buzz.
    static constexpr float SOUND_GAP = 0.08f;
    // Each chime of one stay a little higher than the one before, up to the top.
    static constexpr float PITCH_STEP = 1.03f;
    static constexpr float PITCH_MAX = 1.4f;

    // Takes the children of `coins` as the post's coins and hides them; null takes none.
    void Take(Engine::GameObject* coins);
    // Throws a free coin from `from`; false when none is free (or none was taken).
    bool Throw(const Engine::Vector3& from);
    // Moves the coins in the air towards `target`; a coin that arrives is hidden, with a chime.
    void Update(float delta, const Engine::Vector3& target);
    // A new stay: the chimes start low again.
    void ResetPitch() { pitch = 1; }
    // Coins in the air now.
    size_t InFlight() const { return inFlight; }
    // Coins thrown since the post was made.
    uint64_t Thrown() const { return thrown; }

private:
    struct Coin {
        Engine::Ref<Engine::GameObject> go;
        Engine::Vector3 from{0.0f};
        float time = -1; // seconds since the throw; below 0 on the stack
    };

    void Land(Coin& coin);

    std::array<Coin, COINS> coins{};
    size_t taken = 0;    // coins the template gave
    size_t inFlight = 0; // coins in the air
    uint64_t thrown = 0; // coins thrown in all
    float sinceSound = SOUND_GAP;
    float pitch = 1; // of the next chime
};

} // namespace Quarn
