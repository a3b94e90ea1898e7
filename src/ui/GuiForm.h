#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIFormLogic.h"
#include "game/GameContextUser.h"
#include "kernel/events/Event.h"
#include "ui/UIStep.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Font;
}
namespace Framework {
class UIComponent;
}
namespace Kernel {
class IEventDispatcher;
}

namespace Game {

// The base of every form of the game. On init the form gets its own canvas (sorted on its
// own), a canvas group (its fade), a rectangle stretched over its group and, unless
// maskAlpha is 0 or less, a dark "BackgroundMask" behind everything. Opening and resuming
// fade it in; Close() fades it out before the UI manager closes it. Nested canvases keep
// their order relative to the form canvas when the form's depth changes. Actions put into the
// destroy bag (subscriptions made with AutoRun) run when the form object is destroyed. A form
// reaches the game through the context handed to it when it is made (see HandContextToForms).
class GuiForm : public Engine::ComponentT<GuiForm, Framework::UIFormLogic>, public Quarn::GameContextUser {
public:
    // Sorting orders between two forms of a group.
    static constexpr int DepthFactor = 100;
    // Seconds of a fade in or out.
    static constexpr float FadeTime = 0.3f;
    // The name of the mask object.
    static constexpr const char* BACKGROUND_MASK = "BackgroundMask";

    // Opacity of the black background mask; 0 or less: no mask.
    float maskAlpha = 0.7f;

    GuiForm() = default;
    // Every form `ui` makes from now on is handed `context` before its OnInit; forms made
    // earlier keep the detached one. The context must outlive `ui`'s forms.
    static void HandContextToForms(Framework::UIComponent& ui, const Quarn::GameContext& context);
    // A copy gets an empty destroy bag and no running sequences.
    GuiForm(const GuiForm& other);

    void OnInit(const void* userData) override;
    void OnOpen(const void* userData) override;
    void OnResume() override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;
    // Advances the running sequences.
    void Update() override;
    // Runs the destroy bag.
    void OnDestroy() override;

    // Adds the dark mask behind the form's widgets when maskAlpha > 0.
    virtual void AddBackgroundMask();
    // Fades out and closes.
    void Close();
    // Closes at once with `ignoreFade`, otherwise as Close().
    void Close(bool ignoreFade);
    // Fades out over `duration`, then asks the UI manager to close the form.
    UIStep CloseCo(float duration);
    // Runs `action` when the form object is destroyed.
    void AddToDestroy(std::function<void()> action);
    // Subscribes `action` to "event_change" of `listenVariable`; the result unsubscribes.
    std::function<void()> AutoRun(Kernel::IEventDispatcher& listenVariable,
                                  const Kernel::EventCallback& action);
    // Starts a sequence: its first step runs now, then one a frame until it finishes.
    void StartSequence(UIStep step);
    // Stops every running sequence of the form.
    void StopAllSequences();
    // True while a sequence runs.
    bool HasRunningSequence() const { return !m_Sequences.empty(); }

    // The form canvas's sorting order.
    int Depth() const;
    // The sorting order the form canvas had in its template.
    int OriginalDepth() const { return m_OriginalDepth; }
    // The form canvas and group (null before init).
    Engine::Canvas* GetCanvas() const { return m_CachedCanvas.Get(); }
    Engine::CanvasGroup* GetCanvasGroup() const { return m_CanvasGroup.Get(); }
    // Plays the "UISound" row `uiSoundId` in the UI sound group.
    void PlayUISound(int uiSoundId);

    // Keeps the font forms may use; a null font is refused with an error.
    static void SetMainFont(std::shared_ptr<Engine::Font> mainFont);
    static const std::shared_ptr<Engine::Font>& GetMainFont() { return s_MainFont; }

protected:
    std::vector<std::function<void()>> destroyBag;

private:
    void FadeIn();

    static inline std::shared_ptr<Engine::Font> s_MainFont;
    std::vector<Engine::Canvas*> m_CachedCanvasContainer;
    Engine::Ref<Engine::Canvas> m_CachedCanvas;
    Engine::Ref<Engine::CanvasGroup> m_CanvasGroup;
    int m_OriginalDepth = 0;
    std::vector<UIStep> m_Sequences;
    int m_StopSerial = 0; // bumped by StopAllSequences, so a running Update drops its steps
};

} // namespace Game
