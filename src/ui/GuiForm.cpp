#include "ui/GuiForm.h"

#include "data/lookups/SoundId.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameEntry.h"
#include "framework/ui/UIComponent.h"
#include "game/sound/SoundExtension.h"
#include "kernel/events/IEventDispatcher.h"
#include "ui/UIExtension.h"

namespace Game {

namespace {

// Accepts null because OnInit passes the result of a dynamic_cast, which is null for a transform
// that isn't a rectangle.
void Stretch(Engine::RectTransform* rect) {
    if (!rect) {
        return;
    }
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
}

} // namespace

// Only the base part and maskAlpha are carried over. The canvas references and the original depth
// stay at their defaults, so a copy needs its own OnInit.
GuiForm::GuiForm(const GuiForm& other)
    : Engine::ComponentT<GuiForm, Framework::UIFormLogic>(other), maskAlpha(other.maskAlpha) {}

void GuiForm::HandContextToForms(Framework::UIComponent& ui, const Quarn::GameContext& context) {
    ui.SetFormMadeHandler([&context](Framework::UIFormLogic& form) {
        if (auto* gui = dynamic_cast<GuiForm*>(&form)) {
            gui->SetContext(&context);
        }
    });
}

void GuiForm::SetMainFont(std::shared_ptr<Engine::Font> mainFont) {
    if (!mainFont) {
        Engine::Log::Error("Main font is invalid.");
        return;
    }
    s_MainFont = std::move(mainFont);
}

void GuiForm::OnInit(const void* userData) {
    Framework::UIFormLogic::OnInit(userData);
    Engine::GameObject* object = GetGameObject();
    Engine::Canvas* canvas = object->GetOrAddComponent<Engine::Canvas>();
    canvas->overrideSorting = true;
    m_CachedCanvas = canvas;
    // Read before any group depth is applied: OnDepthChanged adds this value to the base it
    // computes, so a later reading would count the group's part twice.
    m_OriginalDepth = canvas->sortingOrder;
    m_CanvasGroup = object->GetOrAddComponent<Engine::CanvasGroup>();
    Stretch(dynamic_cast<Engine::RectTransform*>(GetTransform()));
    // Every canvas takes touches through the UI raycaster; nothing to add for that here.
    AddBackgroundMask();
    // Every button of the form answers a tap with the click sound.
    std::vector<Engine::Button*> buttons;
    // Buttons are collected once, so those added to the form after this point don't get the click
    // sound from here.
    object->GetComponentsInChildren<Engine::Button>(buttons, true);
    for (Engine::Button* button : buttons) {
        button->onClick.AddListener([] { SoundExtension::PlayUISound(UISoundId::CLICK); });
    }
}

void GuiForm::PlayUISound(int uiSoundId) {
    SoundExtension::PlayUISound(uiSoundId);
}

void GuiForm::AddBackgroundMask() {
    if (maskAlpha <= 0) {
        return;
    }
    Engine::GameObject* mask =
        Engine::GameObject::CreateWith<Engine::RectTransform>(BACKGROUND_MASK, GetTransform());
    mask->AddComponent<Engine::Image>()->SetColor({0, 0, 0, maskAlpha});
    // The mask is created after the form's widgets, so without this move it would cover them.
    mask->GetTransform()->SetAsFirstSibling();
    auto* rect = static_cast<Engine::RectTransform*>(mask->GetTransform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetLocalScale({1, 1, 1});
}

void GuiForm::OnOpen(const void* userData) {
    Framework::UIFormLogic::OnOpen(userData);
    // Forms over the game (those with a mask) swish in and out; the start form stays quiet.
    if (maskAlpha > 0) {
        PlayUISound(UISoundId::OPEN);
    }
    FadeIn();
}

void GuiForm::OnResume() {
    Framework::UIFormLogic::OnResume();
    FadeIn();
}

// Stopping the sequences also drops a close still in progress, so a form resumed during its
// fade-out is not closed by the old sequence.
void GuiForm::FadeIn() {
    Engine::CanvasGroup* group = m_CanvasGroup.Get();
    if (!group) {
        return;
    }
    group->SetAlpha(0);
    StopAllSequences();
    StartSequence(UIExtension::FadeToAlpha(group, 1, FadeTime));
}

void GuiForm::Close() {
    if (maskAlpha > 0) {
        PlayUISound(UISoundId::CLOSE);
    }
    // A fade-in still running would otherwise fight the fade-out over the same alpha.
    StopAllSequences();
    StartSequence(CloseCo(FadeTime));
}

void GuiForm::Close(bool ignoreFade) {
    if (!ignoreFade) {
        Close();
        return;
    }
    StopAllSequences();
    if (Framework::UIForm* form = GetUIForm(); form && Framework::GameEntry::UI) {
        Framework::GameEntry::UI->CloseUIForm(form);
    }
}

// The step returns true when finished. It holds a Ref and not a bare pointer, because the form may
// be gone when the step runs; in that case it just ends. With an empty fade the close request
// comes on the first step.
UIStep GuiForm::CloseCo(float duration) {
    UIStep fade = UIExtension::FadeToAlpha(m_CanvasGroup.Get(), 0, duration);
    Engine::Ref<GuiForm> self(this);
    return [fade, self](float deltaTime) {
        if (fade && !fade(deltaTime)) {
            return false;
        }
        GuiForm* form = self.Get();
        if (form && form->GetUIForm() && Framework::GameEntry::UI) {
            Framework::GameEntry::UI->CloseUIForm(form->GetUIForm());
        }
        return true;
    };
}

// A step that finishes on its first call is never stored, so HasRunningSequence stays false for
// it.
void GuiForm::StartSequence(UIStep step) {
    if (!step || step(Engine::Time::GetDeltaTime())) {
        return;
    }
    m_Sequences.push_back(std::move(step));
}

void GuiForm::StopAllSequences() {
    m_Sequences.clear();
    ++m_StopSerial;
}

// Steps run from a local list, so m_Sequences can change under them. Say A and B run: if A starts
// C, the list ends as A, B, C, less those that finished. If A stops everything and then starts C,
// the serial no longer matches, B is not stepped, and only C remains.
void GuiForm::Update() {
    if (m_Sequences.empty()) {
        return;
    }
    // A step may stop or start sequences; those started now wait for the next frame.
    std::vector<UIStep> running;
    running.swap(m_Sequences);
    const int serial = m_StopSerial;
    std::vector<UIStep> kept;
    for (UIStep& step : running) {
        if (m_StopSerial != serial) {
            break;
        }
        if (!step(Engine::Time::GetDeltaTime())) {
            kept.push_back(std::move(step));
        }
    }
    if (m_StopSerial != serial) {
        return;
    }
    // Unfinished steps go first and the ones started during this pass after them, which keeps the
    // order in which they were started.
    kept.insert(kept.end(), std::make_move_iterator(m_Sequences.begin()),
                std::make_move_iterator(m_Sequences.end()));
    m_Sequences.swap(kept);
}

void GuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    Engine::Canvas* own = m_CachedCanvas.Get();
    const int old = own ? own->sortingOrder : 0;
    Framework::UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // With group depth 2, depth 3 in the group and original depth 5, base is 20000 + 300 + 5 =
    // 20305. A nested canvas that was at 7 while the form was at 5 moves to 20307. The 10000 has
    // to match GuiGroupHelper::DepthFactor.
    const int base = uiGroupDepth * 10000 + depthInUIGroup * DepthFactor + m_OriginalDepth;
    m_CachedCanvasContainer.clear();
    GetGameObject()->GetComponentsInChildren<Engine::Canvas>(m_CachedCanvasContainer, true);
    for (Engine::Canvas* canvas : m_CachedCanvasContainer) {
        canvas->sortingOrder = base + (canvas->sortingOrder - old);
    }
    m_CachedCanvasContainer.clear();
}

int GuiForm::Depth() const {
    const Engine::Canvas* canvas = m_CachedCanvas.Get();
    return canvas ? canvas->sortingOrder : 0;
}

void GuiForm::AddToDestroy(std::function<void()> action) {
    destroyBag.push_back(std::move(action));
}

// The caller must keep the result, usually by passing it to AddToDestroy; it is not put into the
// bag here. It holds a plain pointer, so listenVariable must still exist when the result is
// called.
std::function<void()> GuiForm::AutoRun(Kernel::IEventDispatcher& listenVariable,
                                       const Kernel::EventCallback& action) {
    listenVariable.AddListener(Kernel::Event::CHANGE, action);
    Kernel::IEventDispatcher* target = &listenVariable;
    return [target, action] { target->RemoveListener(Kernel::Event::CHANGE, action); };
}

void GuiForm::OnDestroy() {
    std::vector<std::function<void()>> bag;
    // Swapped out first, so an action that calls AddToDestroy can't disturb the loop; what it adds
    // is not run here.
    bag.swap(destroyBag);
    for (auto& action : bag) {
        if (action) {
            action();
        }
    }
    m_Sequences.clear();
}

} // namespace Game
