#pragma once

#include "engine/core/Ref.h"
#include "game/buildings/ScreenCards.h"
#include "game/characters/InputJoystick.h"
#include "ui/SafeAreaPlacement.h"
#include "ui/UIStartForm.h"

#include <memory>

namespace Kernel {
class Event;
}

namespace Game {

class MoneyLabelDecorate;

// The permanent screen: the top bar with gold, sand, level, experience and world, and the
// joystick, which the game shows and hides with "JOYSTICK_SHOW" and "JOYSTICK_HIDE".
class StartForm : public Engine::ComponentT<StartForm, UIStartForm> {
public:
    // Game events that show and hide the joystick.
    static constexpr const char* JOYSTICK_SHOW = "JOYSTICK_SHOW";
    static constexpr const char* JOYSTICK_HIDE = "JOYSTICK_HIDE";
    // The gear that opens the sound settings.
    static constexpr const char* PATH_SETTINGS = "Settings";

    StartForm();
    // A copy starts without decorators or subscriptions.
    StartForm(const StartForm& other);
    ~StartForm() override;

    void OnInit(const void* userData) override;
    // Keeps the top bar and the gear inside the safe area.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDestroy() override;
    void RemapReferences(const Engine::ObjectRemap& remap) override;

    // Level, experience bar and experience label from the user data's experience.
    void OnExpChange(Kernel::Event* e);
    // "WORLD n" from the user data's world.
    void OnWorldChange(Kernel::Event* e);
    void OnJoystickShow(Kernel::Event* e);
    void OnJoystickHide(Kernel::Event* e);

    Engine::Ref<Quarn::InputJoystick> Joystick; // set on the template

    // The label decorators (null before init).
    MoneyLabelDecorate* GetGoldDecorate() const { return goldDecorate.get(); }
    MoneyLabelDecorate* GetSandDecorate() const { return sandDecorate.get(); }

private:
    std::unique_ptr<MoneyLabelDecorate> goldDecorate;
    std::unique_ptr<MoneyLabelDecorate> sandDecorate;
    bool m_Subscribed = false;
    SafeAreaWidgets m_SafeArea;
    // Tells the main camera's screen list how far the top bar and the gear reach, whenever they
    // `moved`, or the screen or the list is new.
    void TellTopBar(bool moved);
    Engine::Ref<Quarn::ScreenCards> m_ToldList;
    int m_ToldWidth = 0, m_ToldHeight = 0;
    int m_LanguageListener = 0; // relabels the top bar when the language changes
};

} // namespace Game
