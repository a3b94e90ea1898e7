#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Framework {

class UIForm;
class UIGroupHelper;

// A named layer of UI forms with a depth; its forms form a stack, the last opened on top.
class UIGroup {
public:
    UIGroup(std::string name, int depth, UIGroupHelper* helper);
    ~UIGroup();

    const std::string& GetName() const { return m_Name; }
    int GetDepth() const { return m_Depth; }
    // Changes the depth and tells every form.
    void SetDepth(int depth);
    // While paused every form in the group counts as paused.
    bool IsPause() const { return m_Pause; }
    void SetPause(bool pause);
    UIGroupHelper* GetHelper() const { return m_Helper.Get(); }
    Engine::GameObject* GetGameObject() const;

    size_t GetUIFormCount() const { return m_Forms.size(); }
    // The top form, or null.
    UIForm* GetCurrentUIForm() const { return m_Forms.empty() ? nullptr : m_Forms.back().get(); }
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    // The topmost open form of that asset.
    UIForm* GetUIForm(const std::string& assetName) const;
    // Forms from top to bottom.
    std::vector<UIForm*> GetAllUIForms() const;
    // Appends the serial ids of the forms, top first (no list of its own to make).
    void GetAllUIFormIds(std::vector<int>& out) const;

private:
    friend class UIComponent;
    void Add(std::unique_ptr<UIForm> form);
    std::unique_ptr<UIForm> Remove(UIForm* form);
    void MoveToTop(UIForm* form);
    // Sends pause, cover and depth changes after the stack changed.
    void Refresh();

    std::string m_Name;
    int m_Depth = 0;
    bool m_Pause = false;
    Engine::Ref<UIGroupHelper> m_Helper;
    std::vector<std::unique_ptr<UIForm>> m_Forms; // bottom first
};

} // namespace Framework
