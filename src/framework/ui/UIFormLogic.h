#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Framework {

class UIForm;

// The behaviour of a UI form, a component on the form template's root. The UI manager calls
// OnInit once per instance, OnOpen each time it is opened, OnUpdate every frame while open,
// OnClose when closed, OnRecycle when the closed instance is kept for reuse; while open:
// OnPause/OnResume (a form above pauses the forms it covers), OnCover/OnReveal (any form
// above covers it), OnRefocus (opened again while open) and OnDepthChanged.
class UIFormLogic : public Engine::Component {
public:
    // The open form this logic belongs to (null while closed).
    UIForm* GetUIForm() const { return m_Form; }
    bool IsAvailable() const { return m_Available; }

    virtual void OnInit(const void* userData) { (void)userData; }
    virtual void OnOpen(const void* userData) { (void)userData; }
    virtual void OnClose(bool isShutdown, const void* userData) {
        (void)isShutdown;
        (void)userData;
    }
    virtual void OnRecycle() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(const void* userData) { (void)userData; }
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {
        (void)elapseSeconds;
        (void)realElapseSeconds;
    }
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
        (void)uiGroupDepth;
        (void)depthInUIGroup;
    }

private:
    friend class UIComponent;
    UIForm* m_Form = nullptr;
    bool m_Available = false;
};

} // namespace Framework
