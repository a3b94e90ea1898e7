/*
 * Assembles the framework object and publishes its managers through static pointers.
 * CreateFrameworkObject adds and configures the managers, and only then does Create add the entry,
 * whose Awake looks them up on the same object. Awake also hands the template, scene, entity and
 * UI managers what they depend on, and OnDestroy takes the pointers back.
 */
#include "framework/GameEntry.h"

#include "engine/core/GameObject.h"
#include "framework/assets/ComponentRegistry.h"
#include "framework/assets/EngineComponents.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/resource/TemplateComponent.h"
#include "framework/scene/SceneComponent.h"
#include "framework/setting/SettingComponent.h"
#include "framework/sound/SoundComponent.h"
#include "framework/ui/UIComponent.h"

namespace Framework {

GameEntry::GameEntry() : m_Registry(std::make_unique<ComponentRegistry>()) {
    RegisterEngineComponents(*m_Registry);
}

// Defined here because the unique_ptr needs the full ComponentRegistry type to delete it, and the
// header only declares that class.
GameEntry::~GameEntry() = default;

Engine::GameObject* GameEntry::CreateFrameworkObject(const GameEntrySettings& settings) {
    Engine::GameObject* object = Engine::GameObject::Create("Framework");
    Engine::GameObject::DontDestroyOnLoad(object);
    auto* resource = object->AddComponent<ResourceComponent>();
    resource->SetAssetRoot(settings.assetRoot);
    resource->SetPackagePath(settings.packagePath);
    resource->SetResourceMode(settings.packageMode ? ResourceMode::Package : ResourceMode::Editor);
    auto* setting = object->AddComponent<SettingComponent>();
    // The folder has to be set before Load, which is given no path of its own.
    setting->SetDataFolder(settings.dataFolder);
    setting->Load();
    object->AddComponent<LocalizationComponent>();
    auto* sound = object->AddComponent<SoundComponent>();
    for (const char* group : {"Music", "Sound", "UISound"}) {
        sound->AddSoundGroup(group);
    }
    sound->SetDecodeSounds(settings.decodeSounds);
    // The loader captures the resource component directly, since GameEntry::Resource is filled
    // only later, in Awake. The plain pointer is valid only as long as that component lives.
    sound->SetAssetLoader([resource](const std::string& name, int priority, LoadAssetCallbacks callbacks,
                                     const void* userData) {
        resource->LoadAsset(name, priority, std::move(callbacks), userData);
    });
    object->AddComponent<ProcedureComponent>();
    auto* dataTable = object->AddComponent<DataTableComponent>();
    dataTable->SetAssetLoader([resource](const std::string& name, int priority,
                                         DataTableAssetCallbacks callbacks, const void* userData) {
        // The data table's callbacks are repacked by position for LoadAsset, success first and
        // failure second.
        resource->LoadAsset(name, priority, {std::move(callbacks.success), std::move(callbacks.failure)},
                            userData);
    });
    object->AddComponent<TemplateComponent>();
    object->AddComponent<SceneComponent>();
    object->AddComponent<EntityComponent>();
    object->AddComponent<UIComponent>();
    return object;
}

void GameEntry::Awake() {
    // The built-in references come first so that a derived entry's InitCustomComponents can use
    // them.
    InitBuiltinComponents();
    InitCustomComponents();
}

void GameEntry::InitBuiltinComponents() {
    Engine::GameObject* object = GetGameObject();
    // A manager that isn't on the object leaves its reference null, and its Setup below is
    // skipped.
    Procedure = object->GetComponent<ProcedureComponent>();
    Resource = object->GetComponent<ResourceComponent>();
    Setting = object->GetComponent<SettingComponent>();
    Sound = object->GetComponent<SoundComponent>();
    Localization = object->GetComponent<LocalizationComponent>();
    DataTable = object->GetComponent<DataTableComponent>();
    Template = object->GetComponent<TemplateComponent>();
    Scene = object->GetComponent<SceneComponent>();
    Entity = object->GetComponent<EntityComponent>();
    UI = object->GetComponent<UIComponent>();
    Components = m_Registry.get();
    // Template is set up before Entity and UI, which receive it and so reach assets through it.
    // They are passed null when the object has no TemplateComponent.
    if (Template) {
        Template->Setup(Resource, Components);
    }
    if (Scene) {
        Scene->Setup(Resource, Components);
    }
    if (Entity) {
        Entity->Setup(Template);
    }
    if (UI) {
        UI->Setup(Template);
    }
}

void GameEntry::OnDestroy() {
    // Components shows which entry filled the references last, as each entry owns its own
    // registry. If entry B wakes after entry A and A is then destroyed, the addresses differ and
    // B's references stay in place.
    if (Components == m_Registry.get()) {
        Procedure = nullptr;
        Resource = nullptr;
        Scene = nullptr;
        Entity = nullptr;
        UI = nullptr;
        Setting = nullptr;
        Sound = nullptr;
        Localization = nullptr;
        DataTable = nullptr;
        Template = nullptr;
        Components = nullptr;
    }
}

} // namespace Framework
