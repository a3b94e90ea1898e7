#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/GuiForm.h"

namespace Game {

// The widgets of the treasure form's template, found by path when the form initialises.
class UITreasureGotForm : public Engine::ComponentT<UITreasureGotForm, GuiForm> {
public:
    // Widget paths below the form object.
    static constexpr const char* PATH_LIGHT = "Panel/GoLight";
    static constexpr const char* PATH_CONTENT = "Panel/GoContent";
    static constexpr const char* PATH_CLOSE = "Panel/CloseBtn";
    static constexpr const char* PATH_NAME = "Panel/NameLabel";
    static constexpr const char* PATH_DESC = "Panel/DescLabel";
    // The camera that films the model and the image that shows what it films.
    static constexpr const char* PATH_CAMERA = "Panel/GoContent/RttCamera";
    static constexpr const char* PATH_VIEW = "Panel/ModelView";

    void OnInit(const void* userData) override;

    Engine::Ref<Engine::GameObject> GoLight;   // the glow behind the model
    Engine::Ref<Engine::GameObject> GoContent; // parent of the model
    Engine::Ref<Engine::Button> CloseBtn;      // back to play
    Engine::Ref<Engine::Text> NameLabel;       // the treasure's name
    Engine::Ref<Engine::Text> DescLabel;       // its description
    Engine::Ref<Engine::Camera> RttCamera;     // films the "Rtt" layer into a texture
    Engine::Ref<Engine::Image> ModelView;      // shows that texture in the panel
};

} // namespace Game
