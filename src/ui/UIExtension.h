#pragma once

#include "game/UIFormId.h"
#include "ui/UIStep.h"

#include <optional>
#include <string>

namespace Engine {
class CanvasGroup;
class Image;
} // namespace Engine
namespace Framework {
class UIComponent;
class UIForm;
} // namespace Framework

namespace Game {

class GuiForm;

// Opening and closing the game's forms by number, through the rows of the "UIForm" table.
class UIExtension {
public:
    // Opens form `uiFormId` in its row's group; the serial id, or none when the row is missing
    // or a single-instance form of that template is open or loading already.
    static std::optional<int> OpenUIForm(Framework::UIComponent& uiComponent, UIFormId uiFormId,
                                         const void* userData = nullptr);
    // True when the form is open (in `uiGroupName` only, when one is given).
    static bool HasUIForm(Framework::UIComponent& uiComponent, UIFormId uiFormId,
                          const std::string& uiGroupName = {});
    // The open form's logic, or null.
    static GuiForm* GetUIForm(Framework::UIComponent& uiComponent, UIFormId uiFormId,
                              const std::string& uiGroupName = {});
    // Fades the open form out and closes it; nothing when it is not open.
    static void CloseUIForm(Framework::UIComponent& uiComponent, UIFormId uiFormId);
    // Closes `uiForm` at once.
    static void CloseUIForm(Framework::UIComponent& uiComponent, Framework::UIForm* uiForm);

    // Moves the group's alpha to `alpha` over `duration` seconds of frame time, exactly at the end.
    static UIStep FadeToAlpha(Engine::CanvasGroup* canvasGroup, float alpha, float duration);
    // The same for a filled image's fill amount (the bars of the game's forms).
    static UIStep SmoothValue(Engine::Image* slider, float value, float duration);
};

} // namespace Game
