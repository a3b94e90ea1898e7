#pragma once

#include "engine/core/Ref.h"
#include "ui/UITreasureGotForm.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Framework {
class UIComponent;
}

namespace Game {

// Shows a treasure the player has just collected: its model turning slowly in the panel
// (cloned from the scene pools and filmed on the "Rtt" layer into a texture), its name and
// its description. Opened with the item number as user data.
class TreasureGotForm : public Engine::ComponentT<TreasureGotForm, UITreasureGotForm> {
public:
    // Size of the texture the model is filmed into, in pixels.
    static constexpr int VIEW_SIZE = 512;
    // How fast the model and the glow behind it turn, degrees per second.
    static constexpr float MODEL_TURN_SPEED = 40.0f;
    static constexpr float LIGHT_TURN_SPEED = -12.0f;

    TreasureGotForm() = default;
    // A copy starts with no model shown.
    TreasureGotForm(const TreasureGotForm& other);

    // Opens the form for treasure `itemId` (10 to 99); none when it cannot be opened.
    static std::optional<int> Open(Framework::UIComponent& uiComponent, int32_t itemId);

    // Binds the close button and gives the camera its texture, once for the form object.
    void OnInit(const void* userData) override;
    // Takes the item's model from its pool into the panel and shows its name and text.
    void OnOpen(const void* userData) override;
    // Turns the model and the glow.
    void Update() override;
    // Gives the model back (if the form goes away without the close button).
    void OnClose(bool isShutdown, const void* userData) override;

    // The close button: the model goes back to its pool and the form fades out.
    void CloseHandle();

    // The model shown, or null.
    Engine::GameObject* GetTreasure() const { return treasure.Get(); }
    // The pool the model came from.
    const std::string& GetTreasureRes() const { return treasureRes; }

private:
    void ReturnTreasure();

    Engine::Ref<Engine::GameObject> treasure; // the model, while shown
    std::string treasureRes;                  // its pool
    bool closing = false;                     // the close button has been handled
};

} // namespace Game
