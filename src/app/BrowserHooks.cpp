/*
 * Keeps the boot error and the last state text in one function-local static, and exports that text
 * to the page in web builds.
 */
#include "app/BrowserHooks.h"

#include "app/StateDump.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Game {

namespace {
struct HookState {
    std::string bootError;
    std::string lastJson; // kept so the pointer handed to the page stays valid
};

HookState& State() {
    static HookState state;
    return state;
}
} // namespace

void BrowserHooks::SetBootError(const std::string& error) {
    State().bootError = error;
}

const char* BrowserHooks::StateJson() {
    // The boot error is read on each call, so one set later appears in the next state.
    State().lastJson = StateDump::Collect(State().bootError).dump();
    return State().lastJson.c_str();
}

} // namespace Game

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarn_state() {
    return Game::BrowserHooks::StateJson();
}
#endif
