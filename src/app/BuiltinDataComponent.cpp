/*
 * Brings two shipped text files into the game in two separate steps: LoadTextAssets fills the
 * shared text pointers, and the two Init methods later parse whatever those pointers hold. A
 * missing or empty asset is logged as information and a failed parse as a warning; neither is
 * reported to the caller.
 */
#include "app/BuiltinDataComponent.h"

#include "engine/core/Log.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/resource/ResourceComponent.h"

namespace Game {

namespace {

std::shared_ptr<Framework::TextAsset> ReadText(Framework::ResourceComponent& resource,
                                               const std::string& name) {
    std::string error;
    Framework::AssetBytes bytes = resource.ReadAssetBytes(name, &error);
    // The error text is dropped, so a failed read shows only as a null pointer, which the Init
    // methods test before they touch the text.
    if (!bytes) {
        return nullptr;
    }
    return std::make_shared<Framework::TextAsset>(
        Framework::TextAsset{name, std::string(bytes->begin(), bytes->end())});
}

} // namespace

void BuiltinDataComponent::LoadTextAssets(Framework::ResourceComponent& resource) {
    m_BuildInfoTextAsset = ReadText(resource, BUILD_INFO_ASSET);
    m_DefaultDictionaryTextAsset = ReadText(resource, DEFAULT_DICTIONARY_ASSET);
}

void BuiltinDataComponent::InitBuildInfo() {
    if (!m_BuildInfoTextAsset || m_BuildInfoTextAsset->text.empty()) {
        Engine::Log::Info("Build info can not be found or empty.");
        return;
    }
    // A failed parse also replaces the result of an earlier call, so GetBuildInfo returns null
    // afterwards.
    m_BuildInfo = BuildInfo::Parse(m_BuildInfoTextAsset->text);
    if (!m_BuildInfo) {
        Engine::Log::Warning("Parse build info failure.");
    }
}

void BuiltinDataComponent::InitDefaultDictionary(Framework::LocalizationComponent& localization) {
    if (!m_DefaultDictionaryTextAsset || m_DefaultDictionaryTextAsset->text.empty()) {
        Engine::Log::Info("Default dictionary can not be found or empty.");
        return;
    }
    if (!localization.ParseData(m_DefaultDictionaryTextAsset->text)) {
        Engine::Log::Warning("Parse default dictionary failure.");
    }
}

} // namespace Game
