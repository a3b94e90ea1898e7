#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/scene/EventList.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIGroupHelper.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}

namespace Framework {

class TemplateComponent;

// A form opened (or could not be).
struct OpenUIFormSuccessEventArgs {
    UIForm* Form = nullptr;
    const void* UserData = nullptr;
};
struct OpenUIFormFailureEventArgs {
    int SerialId = 0;
    std::string UIFormAssetName;
    std::string ErrorMessage;
    const void* UserData = nullptr;
};

// The UI form manager: named UI groups with depths, forms opened from templates into a
// group's stack with a serial id each, their lifecycle hooks, and reuse of closed instances.
// A form template has a UIFormLogic on its root.
class UIComponent : public Engine::Component {
public:
    // Makes a group's object with its helper under `parent`; the game gives one that builds
    // canvas objects.
    using GroupHelperFactory =
        std::function<UIGroupHelper*(const std::string& groupName, Engine::Transform* parent)>;

    UIComponent() = default;
    ~UIComponent() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIComponent>(); }

    // The template cache forms are read through; it must outlive this component.
    void Setup(TemplateComponent* templates) { m_Templates = templates; }
    // Where group objects go (default: under this component's object).
    void SetInstanceRoot(Engine::Transform* root);
    void SetGroupHelperFactory(GroupHelperFactory factory) { m_HelperFactory = std::move(factory); }
    // Runs on every form instance made from its template from now on, before its OnInit (the
    // game hands its forms what they need here).
    using FormMadeHandler = std::function<void(UIFormLogic& form)>;
    void SetFormMadeHandler(FormMadeHandler handler) { m_FormMade = std::move(handler); }

    // Adds a group; false when the name is empty or taken.
    bool AddUIGroup(const std::string& uiGroupName, int depth = 0);
    bool HasUIGroup(const std::string& uiGroupName) const { return GetUIGroup(uiGroupName) != nullptr; }
    UIGroup* GetUIGroup(const std::string& uiGroupName) const;
    // Groups in the order they were added.
    std::vector<UIGroup*> GetAllUIGroups() const;
    size_t GetUIGroupCount() const { return m_Groups.size(); }

    // Starts opening a form; returns its serial id (0 when the group does not exist).
    int OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority = 0,
                   bool pauseCoveredUIForm = false, const void* userData = nullptr);
    bool IsLoadingUIForm(int serialId) const { return m_Loading.count(serialId) != 0; }
    bool IsLoadingUIForm(const std::string& uiFormAssetName) const;
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    UIForm* GetUIForm(const std::string& uiFormAssetName) const;
    // Closes an open form (its instance is kept for reuse) or cancels one still loading.
    void CloseUIForm(int serialId, const void* userData = nullptr);
    void CloseUIForm(UIForm* uiForm, const void* userData = nullptr);
    void CloseAllLoadedUIForms(const void* userData = nullptr);
    void CloseAllLoadingUIForms() { m_Loading.clear(); }
    // Brings an open form to the top of its group and calls its OnRefocus.
    void RefocusUIForm(UIForm* uiForm, const void* userData = nullptr);
    // Closed instances kept for reuse of one asset.
    size_t GetPooledCount(const std::string& uiFormAssetName) const;

    EventList<OpenUIFormSuccessEventArgs> OpenUIFormSuccess;
    EventList<OpenUIFormFailureEventArgs> OpenUIFormFailure;

    // Runs OnUpdate of every open form.
    void Update() override;
    // Closes everything (isShutdown) as the manager goes away.
    void OnDestroy() override;

private:
    struct Pending {
        std::string assetName;
        std::string groupName;
        bool pauseCovered;
        const void* userData;
    };
    void OnTemplateReady(int serialId, Engine::GameObject* asset);
    void Fail(int serialId, const Pending& pending, const std::string& message);
    UIFormLogic* TakeInstance(const Pending& pending, Engine::GameObject* asset, bool& isNew,
                              std::string& error);
    void Close(UIForm* form, bool isShutdown, const void* userData);

    TemplateComponent* m_Templates = nullptr;
    Engine::Transform* m_InstanceRoot = nullptr;
    GroupHelperFactory m_HelperFactory;
    FormMadeHandler m_FormMade;
    std::vector<std::unique_ptr<UIGroup>> m_Groups;
    std::vector<int> m_UpdateIds;
    std::map<int, Pending> m_Loading;
    std::map<std::string, std::vector<Engine::Ref<UIFormLogic>>> m_Pools; // closed instances by asset
    int m_NextSerialId = 1;
};

} // namespace Framework
