#pragma once

#include "engine/core/Component.h"

#include <filesystem>
#include <memory>

namespace Framework {

class ComponentRegistry;
class DataTableComponent;
class EntityComponent;
class LocalizationComponent;
class ProcedureComponent;
class ResourceComponent;
class SceneComponent;
class SettingComponent;
class SoundComponent;
class TemplateComponent;
class UIComponent;

// How the framework object is put together at start.
struct GameEntrySettings {
    std::filesystem::path assetRoot;   // the folder that holds Game/
    std::filesystem::path packagePath; // the pack file, for package resource mode
    std::filesystem::path dataFolder;  // where settings are saved
    bool packageMode = false;          // read the pack instead of loose files
    bool decodeSounds = true;          // false for runs nobody hears (see SoundComponent)
};

// The entry to the framework: static references to its managers, filled when the entry
// component starts (it looks for them on its own object) and cleared when it is destroyed.
// Every other part of the game reaches the framework through these.
class GameEntry : public Engine::Component {
public:
    static inline ProcedureComponent* Procedure = nullptr;       // the boot chain
    static inline ResourceComponent* Resource = nullptr;         // named assets
    static inline SceneComponent* Scene = nullptr;               // scene loads
    static inline EntityComponent* Entity = nullptr;             // entities and their pools
    static inline UIComponent* UI = nullptr;                     // UI forms and groups
    static inline SettingComponent* Setting = nullptr;           // the player's settings
    static inline SoundComponent* Sound = nullptr;               // sound groups
    static inline LocalizationComponent* Localization = nullptr; // language and strings
    static inline DataTableComponent* DataTable = nullptr;       // data tables
    static inline TemplateComponent* Template = nullptr;         // templates by asset name
    static inline ComponentRegistry* Components = nullptr;       // authored component types

    GameEntry();
    ~GameEntry() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GameEntry>(); }
    bool WantsFrameCalls() const override { return false; }

    // Creates the framework object "Framework" (kept across scene changes) with every
    // manager and this entry on it, configured from `settings`; the references fill in its Start.
    template <class TEntry = GameEntry> static TEntry* Create(const GameEntrySettings& settings) {
        Engine::GameObject* object = CreateFrameworkObject(settings);
        return object->AddComponent<TEntry>();
    }

    // Fills the references.
    void Awake() override;
    // Clears the references that point at this entry's managers.
    void OnDestroy() override;

protected:
    // Fills the framework's own references; derived entries add theirs after calling it.
    virtual void InitBuiltinComponents();
    virtual void InitCustomComponents() {}

private:
    static Engine::GameObject* CreateFrameworkObject(const GameEntrySettings& settings);
    std::unique_ptr<ComponentRegistry> m_Registry; // owned here, reached through Components
};

} // namespace Framework
