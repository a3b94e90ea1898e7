#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/GuiForm.h"

namespace Game {

// The widgets of the alert form's template, found by path when the form initialises.
class UIAlertForm : public Engine::ComponentT<UIAlertForm, GuiForm> {
public:
    // Widget paths below the form object.
    static constexpr const char* PATH_CLOSE = "Panel/CloseBtn";
    static constexpr const char* PATH_NO = "Panel/NoBtn";
    static constexpr const char* PATH_NO_LABEL = "Panel/NoBtn/NoLabel";
    static constexpr const char* PATH_YES = "Panel/YesBtn";
    static constexpr const char* PATH_YES_LABEL = "Panel/YesBtn/YesLabel";
    static constexpr const char* PATH_INFO = "Panel/InfoLabel";

    void OnInit(const void* userData) override;

    Engine::Ref<Engine::Button> CloseBtn; // dismisses, as No does
    Engine::Ref<Engine::Button> NoBtn;    // declines
    Engine::Ref<Engine::Text> NoLabel;    // caption of NoBtn
    Engine::Ref<Engine::Button> YesBtn;   // accepts
    Engine::Ref<Engine::Text> YesLabel;   // caption of YesBtn
    Engine::Ref<Engine::Text> InfoLabel;  // the question
};

} // namespace Game
