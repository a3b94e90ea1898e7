#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// Timed pointer input read from a JSON file, for headless runs, tests and demos:
//   [{"t": 1.5, "pointer": "down", "x": 270, "y": 900},   screen pixels, origin top-left
//    {"t": 1.6, "pointer": "move", "x": 270, "y": 700},
//    {"t": 2.0, "pointer": "up",   "x": 270, "y": 700},
//    {"t": 3.0, "stick": [0, 1], "hold": 2.0},            finger on the stick, a full radius that way
//    {"t": 6.0, "keys": [-1, 0], "hold": 1.0}]            arrow keys held (x right, y up)
// `t` is in seconds from the moment the script is started.
class InputScript {
public:
    enum class Kind { Down, Move, Up, Keys };

    // One pointer event; positions in screen pixels with origin top-left (as written in the file).
    struct Event {
        double time = 0;
        Kind kind = Kind::Down;
        Vector2 position{0, 0};
        // Stick shorthand: direction (x right, y up) and hold time; position is unused then.
        bool stick = false;
        Vector2 stickDirection{0, 0};
        double hold = 0;
        // Keyboard steering (Kind::Keys): the arrow-key axis (x right, y up) for `hold` seconds.
        Vector2 keyAxis{0, 0};
    };

    // Where the on-screen stick is: its centre and radius in screen pixels (origin bottom-left).
    struct StickGeometry {
        Vector2 centre{0, 0};
        float radius = 0;
    };
    using StickResolver = std::function<StickGeometry()>;

    // Parses a script; false with a message naming the entry and the problem when it is malformed.
    bool Parse(const std::string& jsonText, std::string* error);
    bool Load(const std::string& path, std::string* error);
    const std::vector<Event>& GetEvents() const { return m_Events; }

    // Sets who knows where the stick is (the game's joystick), asked when each stick entry is due;
    // without one the lower middle of the screen is used.
    void SetStickResolver(StickResolver resolver) { m_Stick = std::move(resolver); }

    // Starts playing: event times count from now.
    void Start() { m_Started = true; }
    bool IsStarted() const { return m_Started; }
    // Feeds Input with the events due by `elapsed` seconds since Start. A pointer going down or up
    // ends the batch, so every press and release is seen in a frame of its own.
    void Feed(double elapsed);
    // True when every event has been fed.
    bool IsFinished() const { return m_Next >= m_Expanded.size(); }

private:
    struct Pending {
        double time;
        Kind kind;
        Vector2 screenPosition; // origin bottom-left; the key axis for Kind::Keys
        int stickEvent;         // index of a stick entry not yet expanded, else -1
    };
    void Expand();
    StickGeometry ResolveStick() const;
    // Turns the stick entry at `at` into its press, drag and release.
    void ExpandStick(size_t at);

    std::vector<Event> m_Events;
    std::vector<Pending> m_Expanded;
    size_t m_Next = 0;
    bool m_Started = false;
    bool m_ExpandedReady = false;
    StickResolver m_Stick;
};

} // namespace Engine
