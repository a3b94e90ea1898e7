#include "ui/UI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "framework/GameEntry.h"
#include "framework/ui/UIComponent.h"

#include <algorithm>

namespace Game {

void UI::Init() {
    Framework::UIComponent* ui = Framework::GameEntry::UI;
    const std::vector<Framework::UIGroup*> groups =
        ui ? ui->GetAllUIGroups() : std::vector<Framework::UIGroup*>{};
    if (groups.empty()) {
        Engine::Log::Error("UI Group Count Is Zero");
        return;
    }
    Engine::GameObject* helper = groups.front()->GetGameObject();
    root = helper ? helper->GetParent() : nullptr;
    const float scale = root.Get() ? root.Get()->GetTransform()->GetLocalScale().x : 1.0f;
    // A zero or negative scale falls back to 1, which avoids dividing by zero.
    const float unit = scale > 0 ? scale : 1.0f;
    const glm::vec4 area = Engine::Screen::GetSafeArea();
    safeArea = {area.x / unit, area.y / unit, area.z / unit, area.w / unit};
    screenHeight = static_cast<float>(Engine::Screen::GetHeight()) / unit;
}

float UI::GetTopInset() {
    // With 2400 pixels, a safe area ending at 2280 and a scale of 2, this is 1200 - 1140 = 60.
    const float inset = screenHeight - GetSafeAreaYMax();
    return inset > 0 ? inset : 0.0f;
}

SafeInsets UI::GetInsets() {
    float scale = root.Get() ? root.Get()->GetTransform()->GetLocalScale().x : 1.0f;
    if (const Engine::Canvas* canvas = root.Get() ? root.Get()->GetComponent<Engine::Canvas>() : nullptr) {
        // The canvas's own measure: its transform follows the screen only in the UI pass.
        scale = canvas->ComputeScaleFactor(Engine::Screen::GetWidth(), Engine::Screen::GetHeight());
    }
    const float unit = scale > 0 ? scale : 1.0f;
    const glm::vec4 area = Engine::Screen::GetSafeArea();
    const float width = static_cast<float>(Engine::Screen::GetWidth());
    const float height = static_cast<float>(Engine::Screen::GetHeight());
    SafeInsets insets;
    insets.left = std::max(0.0f, area.x) / unit;
    insets.bottom = std::max(0.0f, area.y) / unit;
    insets.right = std::max(0.0f, width - area.x - area.z) / unit;
    insets.top = std::max(0.0f, height - area.y - area.w) / unit;
    return insets;
}

} // namespace Game
