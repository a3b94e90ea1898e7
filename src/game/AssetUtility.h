#pragma once

#include <string>

namespace Game {

// Names of the game's assets. Every name starts with "Assets/Game/".
class AssetUtility {
public:
    // File extension of templates (entities, scene templates, UI forms).
    static constexpr const char* TEMPLATE_EXTENSION = ".prefab";
    // File extension of scenes.
    static constexpr const char* SCENE_EXTENSION = ".scene";

    // "Assets/Game/DataTables/{name}.txt", or ".bytes" for the binary form.
    static std::string GetDataTableAsset(const std::string& assetName, bool fromBytes);
    // "Assets/Game/Scenes/{name}.scene".
    static std::string GetSceneAsset(const std::string& assetName);
    // "Assets/Game/UI/UIForms/{name}.prefab".
    static std::string GetUIFormAsset(const std::string& assetName);
    // "Assets/Game/Entities/{name}.prefab".
    static std::string GetEntityAsset(const std::string& assetName);
    // "Assets/Game/SceneTemplate/{name}.prefab".
    static std::string GetSceneTemplate(const std::string& assetName);
    // File extension of sound clips and music (Ogg Vorbis).
    static constexpr const char* SOUND_EXTENSION = ".ogg";

    // "Assets/Game/Sounds/{name}.ogg": sound effects and UI sounds.
    static std::string GetSoundAsset(const std::string& assetName);
    // "Assets/Game/Music/{name}.ogg".
    static std::string GetMusicAsset(const std::string& assetName);
    // "Assets/Game/WorldData/World{id}.asset".
    static std::string GetWorldData(int id);
};

} // namespace Game
