#pragma once

#include "game/UIFormId.h"

namespace Quarn {

// What a script raising QuarnEvent::OPEN_FORM asks for; the form layer answers in `Opened`
// before the dispatch returns, so the script knows whether something is on screen.
struct FormRequest {
    Game::UIFormId Form = Game::UIFormId::StartForm; // the form's row of the "UIForm" table
    const void* UserData = nullptr;                  // handed to the form's OnOpen; kept alive by the asker
    bool Opened = false;                             // set by the listener when the form opened
};

} // namespace Quarn
