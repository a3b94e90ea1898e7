#include "app/GameApp.h"

#include "app/AwayWatch.h"
#include "data/user/SaveOnBackground.h"
#include "data/user/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "framework/GameEntry.h"
#include "framework/setting/SettingComponent.h"
#include "game/QuarnContext.h"
#include "game/controller/GameBaseController.h"
#include "ui/GameEventForms.h"
#include "ui/GuiForm.h"
#include "ui/SaveFailureNotice.h"

#include <algorithm>

namespace Game {

void GameApp::Init(QuarnContext& game) {
    if (inited) {
        return;
    }
    inited = true;
    Engine::GameObject* object = Engine::GameObject::Create(OBJECT_NAME);
    Engine::GameObject::DontDestroyOnLoad(object);
    object->AddComponent<GameApp>()->game = &game;
    // What the storages gathered while the game was closed, and the time it was left: first, so
    // the time of leaving is in the saves the next one sends out.
    object->AddComponent<AwayWatch>();
    // Phones kill background apps without warning: the saves go out when we are sent away.
    object->AddComponent<SaveOnBackground>();
}

std::pair<int, int> GameApp::CappedResolution(int width, int height) {
    const int shortSide = std::min(width, height);
    const int longSide = std::max(width, height);
    if (shortSide <= MAX_SHORT_SIDE) {
        return {width, height};
    }
    // For 1440 by 3200 the factor is 1080 / 1440 = 0.75, so the long side becomes 2400 and the
    // result 1080 by 2400. Without the casts the integer division would give 0.
    const float scaledFloat =
        static_cast<float>(MAX_SHORT_SIDE) / static_cast<float>(shortSide) * static_cast<float>(longSide);
    const int scaled = Engine::Math::RoundToInt(scaledFloat);
    return width > height ? std::pair{scaled, MAX_SHORT_SIDE} : std::pair{MAX_SHORT_SIDE, scaled};
}

void GameApp::CapResolution() {
    const int width = Engine::Screen::GetWidth();
    const int height = Engine::Screen::GetHeight();
    const auto [newWidth, newHeight] = CappedResolution(width, height);
    if (newWidth == width && newHeight == height) {
        return;
    }
    Engine::Screen::SetResolution(newWidth, newHeight, true);
    // Only a reduced screen gets here, so its short side is the maximum; the log names it first in
    // either orientation.
    Engine::Log::Info("优化分辨率:{} * {}", MAX_SHORT_SIDE, std::max(newWidth, newHeight));
}

void GameApp::Start() {
    game->Init();
    // The forms and the watch of the time away reach the game through the services.
    if (Framework::GameEntry::UI) {
        GuiForm::HandContextToForms(*Framework::GameEntry::UI, game->Services());
    }
    if (AwayWatch* away = GetGameObject()->GetComponent<AwayWatch>()) {
        away->SetContext(&game->Services());
    }
    GameEventForms::Listen(*game->Dispatcher());
    game->GameController()->PrepareLevel(0);
    CapResolution();
}

void GameApp::Update() {
    const float delta = Engine::Time::GetDeltaTime();
    // The saves are paced by the clock that never stops, so a paused game still saves.
    game->Services().User().Update(Engine::Time::GetUnscaledDeltaTime());
    game->Update(delta);
    const bool settingsFailing = RetrySettings(delta);
    const Framework::SettingComponent* settings = Framework::GameEntry::Setting;
    const UserData& user = game->Services().User();
    if (user.IsAnyKeptAside() || (settings && settings->WasKeptAside())) {
        SaveFailureNotice::TellKeptAside();
    }
    // After both kinds of save had their turn this frame.
    SaveFailureNotice::Follow(user.IsAnyWriteFailing() || settingsFailing, delta);
}

bool GameApp::RetrySettings(float delta) {
    Framework::SettingComponent* settings = Framework::GameEntry::Setting;
    if (!settings || !settings->IsWriteFailing()) {
        return false;
    }
    settingsRetryIn -= delta;
    if (settingsRetryIn <= 0.0f) {
        settingsRetryIn = SETTINGS_RETRY_SECONDS;
        settings->Save();
    }
    return settings->IsWriteFailing();
}

void GameApp::LateUpdate() {
    game->LateUpdate(Engine::Time::GetDeltaTime());
}

} // namespace Game
