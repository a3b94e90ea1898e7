#pragma once

#include <array>
#include <string_view>

namespace Engine {
class GameObject;
}
namespace Framework {
class UIComponent;
}

namespace Game {

// The game's UI set-up: one screen-covering root canvas scaled from the portrait design
// resolution, and the UI groups on it, each with a GuiGroupHelper.
class UIRoot {
public:
    // One UI group: its name (as the "UIForm" table names it) and depth.
    struct GroupInfo {
        std::string_view name;
        int depth;
    };
    // The start form, the heads-up layer, pop-ups, and the loading mask over everything.
    static constexpr std::array<GroupInfo, 4> GROUPS = {
        {{"Main", 0}, {"Hud", 1}, {"Popup", 2}, {"Loading", 3}}};
    // The name of the root object.
    static constexpr const char* ROOT_NAME = "UI Form Instances";

    // Makes the root under the UI manager's object and adds the groups; returns the root.
    static Engine::GameObject* Build(Framework::UIComponent& ui);
};

} // namespace Game
