#include "ui/StartForm.h"

#include "data/lookups/ExpDataExtension.h"
#include "data/user/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRemap.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "game/GameServices.h"
#include "game/UIFormId.h"
#include "game/characters/InputJoystick.h"
#include "game/language/Texts.h"
#include "kernel/events/IEventDispatcher.h"
#include "ui/MoneyLabelDecorate.h"
#include "ui/UI.h"
#include "ui/UIExtension.h"
#include "ui/WidgetPath.h"

#include <fmt/format.h>

namespace Game {

namespace {

// Adding and removing both build their callback here, so the two name the same form and method.
Kernel::EventCallback ShowListener(StartForm* form) {
    return Kernel::EventCallback::Bind(form, &StartForm::OnJoystickShow);
}

Kernel::EventCallback HideListener(StartForm* form) {
    return Kernel::EventCallback::Bind(form, &StartForm::OnJoystickHide);
}

} // namespace

// Defined here rather than in the header, where MoneyLabelDecorate is only declared: unique_ptr
// needs the complete type to delete it.
StartForm::StartForm() = default;

// Copies the base and the joystick reference; the decorators stay null and m_Subscribed stays
// false until the copy runs its own OnInit.
StartForm::StartForm(const StartForm& other)
    : Engine::ComponentT<StartForm, UIStartForm>(other), Joystick(other.Joystick) {}

StartForm::~StartForm() = default;

void StartForm::RemapReferences(const Engine::ObjectRemap& remap) {
    UIStartForm::RemapReferences(remap);
    remap.Apply(Joystick);
}

void StartForm::OnInit(const void* userData) {
    maskAlpha = -1;
    UIStartForm::OnInit(userData);
    UserData& user = Context().User();
    AddToDestroy(AutoRun(user.Exp, Kernel::EventCallback::Bind(this, &StartForm::OnExpChange)));
    AddToDestroy(AutoRun(user.World, Kernel::EventCallback::Bind(this, &StartForm::OnWorldChange)));
    goldDecorate = std::make_unique<MoneyLabelDecorate>(GoldLabel.Get(), &user.Gold);
    sandDecorate = std::make_unique<MoneyLabelDecorate>(SandLabel.Get(), &user.Sand);
    OnExpChange(nullptr);
    OnWorldChange(nullptr);
    Kernel::IEventDispatcher& dispatcher = Quarn::GameServices::Dispatcher();
    dispatcher.AddListener(JOYSTICK_SHOW, ShowListener(this));
    dispatcher.AddListener(JOYSTICK_HIDE, HideListener(this));
    m_Subscribed = true;
    if (Framework::LocalizationComponent* localization = Framework::GameEntry::Localization) {
        m_LanguageListener = localization->AddLanguageListener([this] { OnWorldChange(nullptr); });
    }
    if (auto gear = FindWidget<Engine::Button>(GetTransform(), PATH_SETTINGS)) {
        gear->onClick.AddListener([] {
            if (Framework::GameEntry::UI) {
                UIExtension::OpenUIForm(*Framework::GameEntry::UI, UIFormId::Settings, nullptr);
            }
        });
    }
    // The top bar and the gear keep clear of the notch and the rounded corners, in any
    // orientation: they follow the safe area whenever it changes.
    m_SafeArea.Add(GoTopGroup.Get());
    m_SafeArea.Add(FindWidgetObject(GetTransform(), PATH_SETTINGS).Get());
    m_SafeArea.Keep();
}

void StartForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UIStartForm::OnUpdate(elapseSeconds, realElapseSeconds);
    TellTopBar(m_SafeArea.Keep());
}

void StartForm::TellTopBar(bool moved) {
    Engine::Camera* camera = Engine::Camera::GetMain();
    const int width = Engine::Screen::GetWidth(), height = Engine::Screen::GetHeight();
    if (!camera || width <= 0 || height <= 0 ||
        (!moved && m_ToldList && width == m_ToldWidth && height == m_ToldHeight)) {
        return;
    }
    // Overlay canvases are laid out in screen pixels, from the lower left.
    const auto boxOf = [&](const Engine::GameObject* widget, Quarn::ScreenBox& out) {
        const auto* rect =
            widget ? dynamic_cast<const Engine::RectTransform*>(widget->GetTransform()) : nullptr;
        if (!rect || !widget->IsActiveInHierarchy()) {
            return false;
        }
        Engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        out = {{corners[0].x / static_cast<float>(width), corners[0].y / static_cast<float>(height)},
               {corners[2].x / static_cast<float>(width), corners[2].y / static_cast<float>(height)}};
        return true;
    };
    Quarn::ScreenBox bar, gear;
    const float reach = boxOf(GoTopGroup.Get(), bar) ? 1.0f - bar.lo.y : 0.0f;
    if (!boxOf(FindWidgetObject(GetTransform(), PATH_SETTINGS).Get(), gear)) {
        gear = {};
    }
    Quarn::ScreenCards* list = Quarn::ScreenCards::Of(*camera);
    list->SetTopBar(reach, gear);
    m_ToldList = list;
    m_ToldWidth = width;
    m_ToldHeight = height;
}

void StartForm::OnDestroy() {
    UIStartForm::OnDestroy();
    if (m_LanguageListener && Framework::GameEntry::Localization) {
        Framework::GameEntry::Localization->RemoveLanguageListener(m_LanguageListener);
        m_LanguageListener = 0;
    }
    if (m_Subscribed) {
        Kernel::IEventDispatcher& dispatcher = Quarn::GameServices::Dispatcher();
        dispatcher.RemoveListener(JOYSTICK_SHOW, ShowListener(this));
        dispatcher.RemoveListener(JOYSTICK_HIDE, HideListener(this));
        m_Subscribed = false;
    }
    if (goldDecorate) {
        goldDecorate->Destroy();
    }
    if (sandDecorate) {
        sandDecorate->Destroy();
    }
}

void StartForm::OnExpChange(Kernel::Event* e) {
    (void)e;
    const int32_t exp = Context().User().Exp.Value();
    const int32_t level = ExpDataExtension::GetLevel(exp);
    if (Engine::Text* label = LevelLabel.Get()) {
        label->SetText(std::to_string(level));
    }
    int32_t shown = 0;
    int32_t span = 0;
    float fill = 1;
    if (level < ExpDataExtension::GetMaxLevel()) {
        const int32_t start = ExpDataExtension::GetLevelExp(level);
        span = ExpDataExtension::GetLevelExp(level + 1) - start;
        shown = exp - start;
        fill = span > 0 ? static_cast<float>(shown) / static_cast<float>(span) : 1.0f;
    } else {
        span = ExpDataExtension::GetLevelExp(level) - ExpDataExtension::GetLevelExp(level - 1);
        shown = span;
    }
    if (Engine::Image* bar = ImgExpProgressBar.Get()) {
        bar->SetFillAmount(fill);
    }
    if (Engine::Text* label = ExpLabel.Get()) {
        label->SetText(fmt::format("{0}/{1}", shown, span));
    }
}

void StartForm::OnWorldChange(Kernel::Event* e) {
    (void)e;
    if (Engine::Text* label = WorldLabel.Get()) {
        label->SetText(Texts::Format("TopBar.World", "WORLD {0}", Context().User().World.Value()));
    }
}

void StartForm::OnJoystickShow(Kernel::Event* e) {
    (void)e;
    if (Quarn::InputJoystick* joystick = Joystick.Get()) {
        joystick->ActiveJoystick(true);
    }
}

void StartForm::OnJoystickHide(Kernel::Event* e) {
    (void)e;
    if (Quarn::InputJoystick* joystick = Joystick.Get()) {
        joystick->ActiveJoystick(false);
    }
}

} // namespace Game
