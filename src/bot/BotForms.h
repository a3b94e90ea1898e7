#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {
class RectTransform;
}

namespace Game::Bot {

// The open forms as a player sees them: which buttons are drawn where, and what the rows of the
// upgrade shop offer. Positions are screen pixels with the origin bottom-left, as fingers touch.
class BotForms {
public:
    struct UpgradeRow {
        int32_t type = 0;
        int32_t price = 0;
        bool gray = false; // can't be bought now
        bool max = false;  // at its highest level
        float now = 0;     // the value shown now ...
        float next = 0;    // ... and after the purchase
        Engine::Vector2 tapAt{0, 0};
    };

    // The rows of the upgrade form that are on screen; false when the form isn't open.
    static bool ReadUpgradeRows(std::vector<UpgradeRow>& rows);
    // The window of the upgrade form's list on screen: its lower-left and upper-right corners.
    static std::optional<std::pair<Engine::Vector2, Engine::Vector2>> UpgradeListWindow();
    // Where the upgrade form's close button is drawn.
    static std::optional<Engine::Vector2> UpgradeCloseButton();
    // The travel question: where its Yes and No buttons are, when it is open.
    static bool ReadAlert(Engine::Vector2& yes, Engine::Vector2& no);
    // The button of the "while you were away" form, when it is open.
    static std::optional<Engine::Vector2> AwayOkButton();
    // The treasure form: where its close button is, when it is open.
    static std::optional<Engine::Vector2> TreasureCloseButton();
    // The win form: where its button back to the game is, when it is open.
    static std::optional<Engine::Vector2> WinCloseButton();
    // The middle of a widget on screen, when it is drawn.
    static std::optional<Engine::Vector2> ScreenCentre(const Engine::RectTransform* rect);
};

} // namespace Game::Bot
