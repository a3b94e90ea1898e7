#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/GuiForm.h"

namespace Game {

// The widgets of the "while you were away" form's template, found by path when it initialises.
class UIAwayForm : public Engine::ComponentT<UIAwayForm, GuiForm> {
public:
    static constexpr const char* PATH_TITLE = "Panel/Title";
    static constexpr const char* PATH_INFO = "Panel/InfoLabel";
    static constexpr const char* PATH_SAND = "Panel/SandLabel";
    static constexpr const char* PATH_OK = "Panel/OkBtn";
    static constexpr const char* PATH_OK_LABEL = "Panel/OkBtn/OkLabel";

    void OnInit(const void* userData) override;

    Engine::Ref<Engine::Text> Title;     // "While you were away"
    Engine::Ref<Engine::Text> InfoLabel; // how long, and who gathered
    Engine::Ref<Engine::Text> SandLabel; // the sand gathered
    Engine::Ref<Engine::Button> OkBtn;   // closes the form
    Engine::Ref<Engine::Text> OkLabel;   // caption of OkBtn
};

} // namespace Game
