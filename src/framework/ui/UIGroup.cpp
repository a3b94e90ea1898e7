/*
 * Keeps a group's open forms in a vector, bottom first, and tells their logic when depth, pause or
 * cover state changes. Add, Remove and MoveToTop only edit the vector, so the caller has to run
 * Refresh afterwards, while SetDepth and SetPause run it themselves. Refresh compares the state
 * stored in each form with what its place in the stack calls for, and fires a hook only where they
 * differ.
 */
#include "framework/ui/UIGroup.h"

#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroupHelper.h"

#include <algorithm>

namespace Framework {

UIGroup::UIGroup(std::string name, int depth, UIGroupHelper* helper)
    : m_Name(std::move(name)), m_Depth(depth), m_Helper(helper) {
    // The starting depth is passed on here because SetDepth returns early when the depth is
    // unchanged.
    if (helper) {
        helper->SetDepth(depth);
    }
}

// Defined here, where UIForm is complete, because destroying m_Forms deletes the forms.
UIGroup::~UIGroup() = default;

Engine::GameObject* UIGroup::GetGameObject() const {
    UIGroupHelper* helper = m_Helper.Get();
    return helper ? helper->GetGameObject() : nullptr;
}

void UIGroup::SetDepth(int depth) {
    if (depth == m_Depth) {
        return;
    }
    m_Depth = depth;
    if (UIGroupHelper* helper = m_Helper.Get()) {
        helper->SetDepth(depth);
    }
    // Positions start at 0, so -1 makes Refresh see a difference for each form.
    for (auto& form : m_Forms) {
        form->m_DepthInGroup = -1; // every form hears of the new group depth
    }
    Refresh();
}

void UIGroup::SetPause(bool pause) {
    if (pause != m_Pause) {
        m_Pause = pause;
        Refresh();
    }
}

UIForm* UIGroup::GetUIForm(int serialId) const {
    for (const auto& form : m_Forms) {
        if (form->m_SerialId == serialId) {
            return form.get();
        }
    }
    return nullptr;
}

UIForm* UIGroup::GetUIForm(const std::string& assetName) const {
    for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it) {
        if ((*it)->m_AssetName == assetName) {
            return it->get();
        }
    }
    return nullptr;
}

std::vector<UIForm*> UIGroup::GetAllUIForms() const {
    std::vector<UIForm*> out;
    for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it) {
        out.push_back(it->get());
    }
    return out;
}

void UIGroup::GetAllUIFormIds(std::vector<int>& out) const {
    for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it) {
        out.push_back((*it)->GetSerialId());
    }
}

void UIGroup::Add(std::unique_ptr<UIForm> form) {
    form->m_Group = this;
    m_Forms.push_back(std::move(form));
}

std::unique_ptr<UIForm> UIGroup::Remove(UIForm* form) {
    auto it = std::find_if(m_Forms.begin(), m_Forms.end(), [form](const auto& f) { return f.get() == form; });
    if (it == m_Forms.end()) {
        return nullptr;
    }
    std::unique_ptr<UIForm> owned = std::move(*it);
    m_Forms.erase(it);
    return owned;
}

void UIGroup::MoveToTop(UIForm* form) {
    auto it = std::find_if(m_Forms.begin(), m_Forms.end(), [form](const auto& f) { return f.get() == form; });
    if (it != m_Forms.end()) {
        // With A, B, C from bottom to top, moving B gives A, C, B; a form already on top stays
        // put.
        std::rotate(it, it + 1, m_Forms.end());
    }
}

// Example with A, B, C from bottom to top, B pausing what it covers: C gets depth 2 and is
// uncovered, B gets depth 1 and is covered, A gets depth 0 and is covered and paused.
void UIGroup::Refresh() {
    // From the top down: a form that pauses what it covers pauses everything below it; any
    // form covers everything below it.
    bool pause = m_Pause;
    bool cover = false;
    int depth = static_cast<int>(m_Forms.size());
    // A hook may close or open forms; walk a snapshot and skip forms that left the group.
    std::vector<UIForm*> topDown = GetAllUIForms();
    for (UIForm* form : topDown) {
        if (!HasUIForm(form->m_SerialId)) {
            continue;
        }
        UIFormLogic* logic = form->GetLogic();
        --depth;
        if (form->m_DepthInGroup != depth) {
            form->m_DepthInGroup = depth;
            if (logic) {
                logic->OnDepthChanged(m_Depth, depth);
            }
        }
        // A form without logic still takes up a depth but neither covers nor pauses those below.
        if (!logic) {
            continue;
        }
        // In a paused group even the top form is marked covered, so unpausing sends it OnResume,
        // then OnReveal.
        if (pause) {
            if (!form->m_Covered) {
                form->m_Covered = true;
                logic->OnCover();
            }
            if (!form->m_Paused) {
                form->m_Paused = true;
                logic->OnPause();
            }
            continue;
        }
        if (form->m_Paused) {
            form->m_Paused = false;
            logic->OnResume();
        }
        if (form->m_PauseCovered) {
            pause = true;
        }
        if (cover) {
            if (!form->m_Covered) {
                form->m_Covered = true;
                logic->OnCover();
            }
        } else {
            if (form->m_Covered) {
                form->m_Covered = false;
                logic->OnReveal();
            }
            cover = true;
        }
    }
}

} // namespace Framework
