#include "framework/ui/UIComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/resource/TemplateComponent.h"

namespace Framework {

UIComponent::~UIComponent() = default;

void UIComponent::SetInstanceRoot(Engine::Transform* root) {
    m_InstanceRoot = root;
}

bool UIComponent::AddUIGroup(const std::string& uiGroupName, int depth) {
    // Refused before the helper is made, so a duplicate name leaves no stray object in the scene.
    if (uiGroupName.empty() || HasUIGroup(uiGroupName)) {
        return false;
    }
    Engine::Transform* parent = m_InstanceRoot ? m_InstanceRoot : GetGameObject()->GetTransform();
    UIGroupHelper* helper = nullptr;
    if (m_HelperFactory) {
        helper = m_HelperFactory(uiGroupName, parent);
    } else {
        helper =
            Engine::GameObject::Create("UI Group - " + uiGroupName, parent)->AddComponent<UIGroupHelper>();
    }
    m_Groups.push_back(std::make_unique<UIGroup>(uiGroupName, depth, helper));
    return true;
}

UIGroup* UIComponent::GetUIGroup(const std::string& uiGroupName) const {
    for (const auto& group : m_Groups) {
        if (group->GetName() == uiGroupName) {
            return group.get();
        }
    }
    return nullptr;
}

std::vector<UIGroup*> UIComponent::GetAllUIGroups() const {
    std::vector<UIGroup*> out;
    for (const auto& group : m_Groups) {
        out.push_back(group.get());
    }
    return out;
}

int UIComponent::OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority,
                            bool pauseCoveredUIForm, const void* userData) {
    if (!m_Templates) {
        Engine::Log::Error("UI manager is not set up.");
        return 0;
    }
    if (!HasUIGroup(uiGroupName)) {
        Engine::Log::Error("UI group '{}' is not exist.", uiGroupName);
        return 0;
    }
    const int serialId = m_NextSerialId++;
    // Stored before the load starts, so the callbacks find the entry however soon they run. It
    // also carries the user data, which LoadTemplate isn't given.
    m_Loading.emplace(serialId, Pending{uiFormAssetName, uiGroupName, pauseCoveredUIForm, userData});
    Engine::Ref<UIComponent> self(this);
    LoadTemplateCallbacks callbacks;
    callbacks.success = [self, serialId](const std::string&, Engine::GameObject* asset, float, const void*) {
        if (UIComponent* me = self.Get()) {
            me->OnTemplateReady(serialId, asset);
        }
    };
    callbacks.failure = [self, serialId](const std::string&, const std::string& error, const void*) {
        if (UIComponent* me = self.Get()) {
            auto it = me->m_Loading.find(serialId);
            if (it != me->m_Loading.end()) {
                // Copied because erasing the entry ends the reference. When there is no entry, the
                // form was closed while loading and no failure is raised.
                const Pending pending = it->second;
                me->m_Loading.erase(it);
                me->Fail(serialId, pending, error);
            }
        }
    };
    m_Templates->LoadTemplate(uiFormAssetName, priority, std::move(callbacks));
    return serialId;
}

void UIComponent::Fail(int serialId, const Pending& pending, const std::string& message) {
    if (OpenUIFormFailure.Count() == 0) {
        Engine::Log::Error("Open UI form '{}' failure: {}", pending.assetName, message);
    }
    OpenUIFormFailure.Raise({serialId, pending.assetName, message, pending.userData});
}

UIFormLogic* UIComponent::TakeInstance(const Pending& pending, Engine::GameObject* asset, bool& isNew,
                                       std::string& error) {
    Engine::Transform* groupTransform = GetUIGroup(pending.groupName)->GetGameObject()->GetTransform();
    auto& pool = m_Pools[pending.assetName];
    // The instance recycled last is tried first. A reference whose object is gone gives null and
    // is dropped.
    while (!pool.empty()) {
        UIFormLogic* logic = pool.back().Get();
        pool.pop_back();
        if (logic) {
            isNew = false;
            // Pools go by asset and not by group, so a reused instance may come from another group
            // and needs the new parent.
            logic->GetTransform()->SetParent(groupTransform, false);
            return logic;
        }
    }
    if (!asset->GetComponent<UIFormLogic>()) {
        error = "UI form '" + pending.assetName + "' has no form logic on its root.";
        return nullptr;
    }
    // Makes OnTemplateReady call OnInit just once per instance: open, close and open again runs
    // OnInit, OnOpen, OnClose, OnRecycle, OnOpen.
    isNew = true;
    Engine::GameObject* instance = Engine::GameObject::Instantiate(asset, groupTransform);
    return instance->GetComponent<UIFormLogic>();
}

void UIComponent::OnTemplateReady(int serialId, Engine::GameObject* asset) {
    auto it = m_Loading.find(serialId);
    if (it == m_Loading.end()) {
        return; // closed while loading
    }
    const Pending pending = it->second;
    m_Loading.erase(it);
    UIGroup* group = GetUIGroup(pending.groupName);
    bool isNew = false;
    std::string error;
    UIFormLogic* logic = group ? TakeInstance(pending, asset, isNew, error) : nullptr;
    if (!logic) {
        Fail(serialId, pending, group ? error : "UI group '" + pending.groupName + "' is not exist.");
        return;
    }
    auto form = std::make_unique<UIForm>();
    form->m_SerialId = serialId;
    form->m_AssetName = pending.assetName;
    form->m_PauseCovered = pending.pauseCovered;
    form->m_Logic = logic;
    UIForm* raw = form.get();
    if (isNew) {
        if (m_FormMade) {
            m_FormMade(*logic);
        }
        logic->OnInit(pending.userData);
    }
    group->Add(std::move(form));
    logic->m_Form = raw;
    logic->m_Available = true;
    logic->GetGameObject()->SetActive(true);
    logic->OnOpen(pending.userData);
    group->Refresh();
    OpenUIFormSuccess.Raise({raw, pending.userData});
}

bool UIComponent::IsLoadingUIForm(const std::string& uiFormAssetName) const {
    for (const auto& [id, pending] : m_Loading) {
        if (pending.assetName == uiFormAssetName) {
            return true;
        }
    }
    return false;
}

UIForm* UIComponent::GetUIForm(int serialId) const {
    for (const auto& group : m_Groups) {
        if (UIForm* form = group->GetUIForm(serialId)) {
            return form;
        }
    }
    return nullptr;
}

// Several open forms can share an asset; the first match wins, with groups searched in the order
// they were added.
UIForm* UIComponent::GetUIForm(const std::string& uiFormAssetName) const {
    for (const auto& group : m_Groups) {
        if (UIForm* form = group->GetUIForm(uiFormAssetName)) {
            return form;
        }
    }
    return nullptr;
}

void UIComponent::CloseUIForm(int serialId, const void* userData) {
    // Cancels an open that still waits for its template: the load itself goes on, but its callback
    // finds no entry. OnClose isn't called, as no instance was taken yet.
    if (m_Loading.erase(serialId)) {
        return;
    }
    UIForm* form = GetUIForm(serialId);
    if (!form) {
        Engine::Log::Error("Can not find UI form '{}'.", serialId);
        return;
    }
    Close(form, false, userData);
}

void UIComponent::CloseUIForm(UIForm* uiForm, const void* userData) {
    if (!uiForm) {
        Engine::Log::Error("UI form is invalid.");
        return;
    }
    CloseUIForm(uiForm->GetSerialId(), userData);
}

void UIComponent::Close(UIForm* form, bool isShutdown, const void* userData) {
    UIGroup* group = form->m_Group;
    // Remove hands over ownership, so the form lives until this method ends and OnClose can still
    // reach it through m_Form.
    std::unique_ptr<UIForm> owned = group->Remove(form);
    UIFormLogic* logic = owned->GetLogic();
    if (logic) {
        logic->m_Available = false;
        logic->OnClose(isShutdown, userData);
        logic->m_Form = nullptr;
    }
    // At shutdown nothing is pooled, and the group isn't refreshed for the forms still to be
    // closed.
    if (isShutdown) {
        return;
    }
    // An object about to be destroyed must not be pooled, or a later open could be given it.
    if (logic && !logic->IsDestroyRequested()) {
        logic->GetGameObject()->SetActive(false);
        logic->OnRecycle();
        m_Pools[owned->m_AssetName].push_back(logic);
    }
    group->Refresh();
}

void UIComponent::CloseAllLoadedUIForms(const void* userData) {
    for (const auto& group : m_Groups) {
        // Close takes the top form out of the group, so reading the top again each turn ends the
        // loop. Opens still loading aren't cancelled.
        while (UIForm* top = group->GetCurrentUIForm()) {
            Close(top, false, userData);
        }
    }
}

void UIComponent::RefocusUIForm(UIForm* uiForm, const void* userData) {
    if (!uiForm || !uiForm->m_Group) {
        Engine::Log::Error("UI form is invalid.");
        return;
    }
    uiForm->m_Group->MoveToTop(uiForm);
    if (UIFormLogic* logic = uiForm->GetLogic()) {
        logic->OnRefocus(userData);
    }
    uiForm->m_Group->Refresh();
}

size_t UIComponent::GetPooledCount(const std::string& uiFormAssetName) const {
    // Uses find and not [], which would add an empty pool. Entries whose object is gone count
    // until TakeInstance drops them.
    auto it = m_Pools.find(uiFormAssetName);
    return it == m_Pools.end() ? 0 : it->second.size();
}

void UIComponent::Update() {
    const float elapse = Engine::Time::GetDeltaTime();
    const float real = Engine::Time::GetUnscaledDeltaTime();
    for (const auto& group : m_Groups) {
        // Ids first: an update may close forms. The list keeps its storage between frames.
        std::vector<int>& ids = m_UpdateIds;
        ids.clear();
        group->GetAllUIFormIds(ids);
        for (int id : ids) {
            // Looked up again by id, so a form closed by an earlier OnUpdate is skipped; one added
            // to this group meanwhile waits for the next frame.
            if (UIForm* form = group->GetUIForm(id)) {
                if (UIFormLogic* logic = form->GetLogic()) {
                    logic->OnUpdate(elapse, real);
                }
            }
        }
    }
}

void UIComponent::OnDestroy() {
    // Cleared first, so a template that arrives from now on finds no entry and opens nothing.
    m_Loading.clear();
    for (const auto& group : m_Groups) {
        while (UIForm* top = group->GetCurrentUIForm()) {
            Close(top, true, nullptr);
        }
    }
}

} // namespace Framework
