#include "ui/UIComponents.h"

#include "framework/assets/ComponentRegistry.h"
#include "game/characters/InputJoystick.h"
#include "ui/GuiForm.h"
#include "ui/StartForm.h"

namespace Game {

void UIComponents::Register(Framework::ComponentRegistry& registry) {
    registry.Register<GuiForm>("GuiForm").Field("maskAlpha", &GuiForm::maskAlpha);
    registry.Register<StartForm>("StartForm")
        .Inherit(*registry.Find("GuiForm"))
        .Field("Joystick", &StartForm::Joystick);
    using Quarn::InputJoystick;
    registry.Register<InputJoystick>("InputJoystick")
        .Field("Trigger", &InputJoystick::Trigger)
        .Field("joystickRoot", &InputJoystick::joystickRoot)
        .Field("joystickNode", &InputJoystick::joystickNode)
        .Field("joystickDirection", &InputJoystick::joystickDirection)
        .Field("joystickRadius", &InputJoystick::joystickRadius)
        .Field("revertPositionSpeed", &InputJoystick::revertPositionSpeed)
        .Field("tapDuration", &InputJoystick::tapDuration);
}

} // namespace Game
