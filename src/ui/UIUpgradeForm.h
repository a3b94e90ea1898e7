#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/GuiForm.h"

namespace Game {

// The widgets of the upgrade form's template, found by path when the form initialises.
class UIUpgradeForm : public Engine::ComponentT<UIUpgradeForm, GuiForm> {
public:
    static constexpr const char* PATH_CLOSE = "Panel/CloseBtn";
    static constexpr const char* PATH_TOP_GROUP = "GoTopGroup";
    static constexpr const char* PATH_GOLD = "GoTopGroup/GoldLabel";

    void OnInit(const void* userData) override;

    Engine::Ref<Engine::Button> CloseBtn;       // closes the form
    Engine::Ref<Engine::GameObject> GoTopGroup; // the gold counter at the top
    Engine::Ref<Engine::Text> GoldLabel;        // gold held
};

} // namespace Game
