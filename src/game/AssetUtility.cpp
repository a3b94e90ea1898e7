#include "game/AssetUtility.h"

#include "map/layout/WorldDataManager.h"

namespace Game {

std::string AssetUtility::GetDataTableAsset(const std::string& assetName, bool fromBytes) {
    return "Assets/Game/DataTables/" + assetName + (fromBytes ? ".bytes" : ".txt");
}

std::string AssetUtility::GetSceneAsset(const std::string& assetName) {
    return "Assets/Game/Scenes/" + assetName + SCENE_EXTENSION;
}

std::string AssetUtility::GetUIFormAsset(const std::string& assetName) {
    return "Assets/Game/UI/UIForms/" + assetName + TEMPLATE_EXTENSION;
}

std::string AssetUtility::GetEntityAsset(const std::string& assetName) {
    return "Assets/Game/Entities/" + assetName + TEMPLATE_EXTENSION;
}

std::string AssetUtility::GetSceneTemplate(const std::string& assetName) {
    return "Assets/Game/SceneTemplate/" + assetName + TEMPLATE_EXTENSION;
}

std::string AssetUtility::GetSoundAsset(const std::string& assetName) {
    return "Assets/Game/Sounds/" + assetName + SOUND_EXTENSION;
}

std::string AssetUtility::GetMusicAsset(const std::string& assetName) {
    return "Assets/Game/Music/" + assetName + SOUND_EXTENSION;
}

// One pattern for world layouts: the map's layout manager owns it.
std::string AssetUtility::GetWorldData(int id) {
    return Quarn::WorldDataManager::GetWorldAssetName(id);
}

} // namespace Game
