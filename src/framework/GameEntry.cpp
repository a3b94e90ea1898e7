#include "framework/GameEntry.h"

#include "engine/core/GameObject.h"
#include "framework/assets/ComponentRegistry.h"
#include "framework/assets/EngineComponents.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/setting/SettingComponent.h"
#include "framework/sound/SoundComponent.h"

namespace Framework {

GameEntry::GameEntry() : m_Registry(std::make_unique<ComponentRegistry>()) {
    RegisterEngineComponents(*m_Registry);
}

GameEntry::~GameEntry() = default;

Engine::GameObject* GameEntry::CreateFrameworkObject(const GameEntrySettings& settings) {
    Engine::GameObject* object = Engine::GameObject::Create("GameFramework");
    Engine::GameObject::DontDestroyOnLoad(object);
    auto* resource = object->AddComponent<ResourceComponent>();
    resource->SetAssetRoot(settings.assetRoot);
    resource->SetPackagePath(settings.packagePath);
    resource->SetResourceMode(settings.packageMode ? ResourceMode::Package : ResourceMode::Editor);
    auto* setting = object->AddComponent<SettingComponent>();
    setting->SetDataFolder(settings.dataFolder);
    setting->Load();
    object->AddComponent<LocalizationComponent>();
    auto* sound = object->AddComponent<SoundComponent>();
    for (const char* group : {"Music", "Sound", "UISound"}) {
        sound->AddSoundGroup(group);
    }
    object->AddComponent<ProcedureComponent>();
    return object;
}

void GameEntry::Awake() {
    InitBuiltinComponents();
    InitCustomComponents();
}

void GameEntry::InitBuiltinComponents() {
    Engine::GameObject* object = GetGameObject();
    Procedure = object->GetComponent<ProcedureComponent>();
    Resource = object->GetComponent<ResourceComponent>();
    Setting = object->GetComponent<SettingComponent>();
    Sound = object->GetComponent<SoundComponent>();
    Localization = object->GetComponent<LocalizationComponent>();
    Components = m_Registry.get();
}

void GameEntry::OnDestroy() {
    if (Components == m_Registry.get()) {
        Procedure = nullptr;
        Resource = nullptr;
        Scene = nullptr;
        Entity = nullptr;
        UI = nullptr;
        Setting = nullptr;
        Sound = nullptr;
        Localization = nullptr;
        Components = nullptr;
    }
}

} // namespace Framework
