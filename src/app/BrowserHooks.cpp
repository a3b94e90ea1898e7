#include "app/BrowserHooks.h"

#include "app/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameEntry.h"
#include "game/UIFormId.h"
#include "ui/StartForm.h"
#include "ui/UIExtension.h"

#include <nlohmann/json.hpp>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Game {

namespace {
struct HookState {
    const QuarnContext* game = nullptr;
    std::string bootError;
    std::string lastJson; // kept so the pointer handed to the page stays valid
    std::string lastLayout;
};

HookState& State() {
    static HookState state;
    return state;
}

nlohmann::json ScreenRect(const Engine::Transform* transform) {
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(transform);
    if (!rect || !rect->GetGameObject()->IsActiveInHierarchy()) {
        return nullptr;
    }
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners); // overlay canvases are laid out in screen pixels
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}
} // namespace

void BrowserHooks::SetGame(const QuarnContext& game) {
    State().game = &game;
}

void BrowserHooks::SetBootError(const std::string& error) {
    State().bootError = error;
}

const char* BrowserHooks::StateJson() {
    State().lastJson = State().game ? StateDump::Collect(*State().game, State().bootError).dump() : "{}";
    return State().lastJson.c_str();
}

const char* BrowserHooks::LayoutJson() {
    nlohmann::json out;
    out["screen"] = {Engine::Screen::GetWidth(), Engine::Screen::GetHeight()};
    const glm::vec4 safe = Engine::Screen::GetSafeArea();
    out["safeArea"] = {safe.x, safe.y, safe.z, safe.w};
    if (const Engine::Renderer* renderer = Engine::Renderer::GetActive()) {
        const glm::ivec2 scene =
            renderer->GetRenderScale().SceneSize(Engine::Screen::GetWidth(), Engine::Screen::GetHeight());
        out["scene"] = {scene.x, scene.y};
    }
    const GuiForm* form = Framework::GameEntry::UI
                              ? UIExtension::GetUIForm(*Framework::GameEntry::UI, UIFormId::StartForm)
                              : nullptr;
    const auto* start = dynamic_cast<const StartForm*>(form);
    out["topBar"] =
        start && start->GoTopGroup.Get() ? ScreenRect(start->GoTopGroup.Get()->GetTransform()) : nullptr;
    out["gear"] = start ? ScreenRect(start->GetTransform()->Find(StartForm::PATH_SETTINGS)) : nullptr;
    State().lastLayout = out.dump();
    return State().lastLayout.c_str();
}

} // namespace Game

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarn_state() {
    return Game::BrowserHooks::StateJson();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* quarn_layout() {
    return Game::BrowserHooks::LayoutJson();
}
#endif
