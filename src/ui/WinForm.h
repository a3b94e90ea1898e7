#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/GuiForm.h"

#include <string>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Framework {
class LocalizationComponent;
}

namespace Game {

class UserData;

// The end of the run: both worlds are bought out. A crown over a turning burst of light, a
// fanfare, and the run's story (time played, sand dug, gold earned, workers hired, chests found,
// upgrades bought) read from the save. It opens by itself once, when the last purchase
// completes, and again whenever the player asks for it from the settings.
class WinForm : public Engine::ComponentT<WinForm, GuiForm> {
public:
    static constexpr const char* PATH_TITLE = "Panel/Title";
    static constexpr const char* PATH_STORY = "Panel/Story";
    static constexpr const char* PATH_BURST = "Panel/Burst";
    static constexpr const char* PATH_CLOSE = "Panel/CloseBtn";
    static constexpr const char* PATH_CLOSE_LABEL = "Panel/CloseBtn/Label";
    // How fast the burst turns (degrees a second) and how long it takes to open out (seconds).
    static constexpr float BURST_TURN_SPEED = -20.0f;
    static constexpr float BURST_GROW_TIME = 0.6f;

    // The story as the form tells it, in the current language.
    static std::string Story(const UserData& user, const Framework::LocalizationComponent* localization);

    void OnInit(const void* userData) override;
    // Tells the story, sounds the fanfare and opens the burst out.
    void OnOpen(const void* userData) override;
    // Turns the burst.
    void Update() override;

    Engine::Ref<Engine::Button> CloseBtn;

private:
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> closeLabel;
    Engine::Ref<Engine::Text> story;
    Engine::Ref<Engine::GameObject> burst;
    float opened = 0; // seconds since the form opened
};

} // namespace Game
