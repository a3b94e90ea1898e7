#pragma once

#include <string>

namespace Framework {

// A scene asset loaded and became the active scene.
struct LoadSceneSuccessEventArgs {
    std::string SceneAssetName;
    float Duration = 0; // seconds from the request
    const void* UserData = nullptr;
};

// A scene asset could not be loaded.
struct LoadSceneFailureEventArgs {
    std::string SceneAssetName;
    std::string ErrorMessage;
    const void* UserData = nullptr;
};

// How far a scene load got, 0 to 1.
struct LoadSceneUpdateEventArgs {
    std::string SceneAssetName;
    float Progress = 0;
    const void* UserData = nullptr;
};

// One asset a loading scene depends on is ready.
struct LoadSceneDependencyAssetEventArgs {
    std::string SceneAssetName;
    std::string DependencyAssetName;
    int LoadedCount = 0;
    int TotalCount = 0;
    const void* UserData = nullptr;
};

// A scene was unloaded.
struct UnloadSceneSuccessEventArgs {
    std::string SceneAssetName;
    const void* UserData = nullptr;
};

} // namespace Framework
