#pragma once

#include "app/BuildInfo.h"
#include "engine/core/Component.h"
#include "framework/assets/TextAsset.h"

#include <memory>
#include <optional>
#include <string>

namespace Framework {
class LocalizationComponent;
class ResourceComponent;
} // namespace Framework

namespace Game {

// Data shipped inside the application and needed before any other asset: the build info and
// the default dictionary, two text assets set on the launch object.
class BuiltinDataComponent : public Engine::ComponentT<BuiltinDataComponent> {
public:
    // Where the two text assets are by default.
    static constexpr const char* BUILD_INFO_ASSET = "Assets/Game/Configs/BuildInfo.txt";
    static constexpr const char* DEFAULT_DICTIONARY_ASSET = "Assets/Game/Configs/DefaultDictionary.xml";

    bool WantsFrameCalls() const override { return false; }

    std::shared_ptr<Framework::TextAsset> m_BuildInfoTextAsset;
    std::shared_ptr<Framework::TextAsset> m_DefaultDictionaryTextAsset;

    // Reads the two default text assets through the resource manager; a missing one stays null.
    void LoadTextAssets(Framework::ResourceComponent& resource);
    // Parses the build info (logs when it is missing or broken).
    void InitBuildInfo();
    // Hands the default dictionary to the localisation manager (logs when missing or refused).
    void InitDefaultDictionary(Framework::LocalizationComponent& localization);
    // The parsed build info; null until InitBuildInfo succeeded.
    const BuildInfo* GetBuildInfo() const { return m_BuildInfo ? &*m_BuildInfo : nullptr; }

private:
    std::optional<BuildInfo> m_BuildInfo;
};

} // namespace Game
