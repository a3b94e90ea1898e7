#pragma once

#include <string_view>

namespace Quarn {

// Names of the game-wide events on the context's dispatcher.
struct QuarnEvent {
    static constexpr std::string_view START = "START";                   // raised by nobody
    static constexpr std::string_view JOYSTICK_START = "JOYSTICK_START"; // stick touched
    static constexpr std::string_view JOYSTICK_MOVE = "JOYSTICK_MOVE";   // stick dragged; Vector3 payload
    static constexpr std::string_view JOYSTICK_END = "JOYSTICK_END";     // stick released
    static constexpr std::string_view JOYSTICK_SHOW = "JOYSTICK_SHOW";   // a world is ready to play
    static constexpr std::string_view JOYSTICK_HIDE = "JOYSTICK_HIDE";   // the player boards a boat
    static constexpr std::string_view HIDE_DROP = "HIDE_DROP";           // a world load begins
    static constexpr std::string_view UPGRADE = "UPGRADE";               // an upgrade was bought; int payload
    // News for the forms, which the game logic never opens itself.
    static constexpr std::string_view LOADING_SHOW = "LOADING_SHOW"; // the world goes behind the loading mask
    static constexpr std::string_view LOADING_HIDE = "LOADING_HIDE"; // the world is ready: the mask fades out
    static constexpr std::string_view TREASURE_GOT =
        "TREASURE_GOT"; // the digger collected a treasure; int payload
    static constexpr std::string_view OPEN_FORM =
        "OPEN_FORM";                                     // a script asks for a form; FormRequest* payload
    static constexpr std::string_view FINISH = "FINISH"; // both worlds are bought out, once a save
};

} // namespace Quarn
