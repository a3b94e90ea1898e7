#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/GuiForm.h"

namespace Game {

// The widgets of the start form's template, found by path when the form initialises.
class UIStartForm : public Engine::ComponentT<UIStartForm, GuiForm> {
public:
    // Widget paths below the form object.
    static constexpr const char* PATH_TOP_GROUP = "GoTopGroup";
    static constexpr const char* PATH_EXP_BAR = "GoTopGroup/Image/ImgExpProgressBar";
    static constexpr const char* PATH_GOLD = "GoTopGroup/GoldLabel";
    static constexpr const char* PATH_SAND = "GoTopGroup/SandLabel";
    static constexpr const char* PATH_LEVEL = "GoTopGroup/LevelLabel";
    static constexpr const char* PATH_EXP = "GoTopGroup/ExpLabel";
    static constexpr const char* PATH_WORLD = "GoTopGroup/WorldLabel";

    void OnInit(const void* userData) override;

    Engine::Ref<Engine::GameObject> GoTopGroup;   // the top bar
    Engine::Ref<Engine::Image> ImgExpProgressBar; // experience towards the next level (filled)
    Engine::Ref<Engine::Text> GoldLabel;          // gold held
    Engine::Ref<Engine::Text> SandLabel;          // sand held
    Engine::Ref<Engine::Text> LevelLabel;         // player level
    Engine::Ref<Engine::Text> ExpLabel;           // experience in this level / needed
    Engine::Ref<Engine::Text> WorldLabel;         // "WORLD n"
};

} // namespace Game
