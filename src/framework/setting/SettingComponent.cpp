/*
 * Keeps typed settings in one JSON object in memory and moves them to and from disk as a whole.
 * Load replaces everything in memory, so values set but not saved are lost when it runs; Save
 * writes the full object. Both build the path from the data folder, so that has to be set first.
 * The typed reads check the stored type and never touch the file.
 */
#include "framework/setting/SettingComponent.h"

#include "engine/core/Log.h"
#include "engine/platform/PersistentStorage.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace Framework {

SettingComponent::~SettingComponent() = default;

std::unique_ptr<Engine::Component> SettingComponent::Clone() const {
    auto copy = std::make_unique<SettingComponent>();
    copy->m_Folder = m_Folder;
    return copy;
}

bool SettingComponent::Load() {
    // Emptied first, so a missing or broken file leaves an empty object and not the earlier
    // values.
    m_Values = nlohmann::ordered_json::object();
    const std::filesystem::path path = GetFilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    // With exceptions off, bad text gives a discarded value instead of a throw. Valid JSON that
    // isn't an object, such as [1, 2], counts as broken too, since settings are looked up by key.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(in, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) {
        m_Values = std::move(parsed);
        return true;
    }
    in.close();
    // Keep the broken file for a look later instead of overwriting it at the next save.
    const std::filesystem::path aside = path.string() + ".broken";
    std::filesystem::rename(path, aside, ec);
    Engine::Log::Warning("Settings file '{}' is broken; starting with default settings (kept as '{}').",
                         path.string(), aside.string());
    return false;
}

bool SettingComponent::Save() {
    std::error_code ec;
    std::filesystem::create_directories(m_Folder, ec);
    const std::filesystem::path path = GetFilePath();
    const std::filesystem::path temp = path.string() + ".tmp";
    const std::string text = m_Values.dump(2);
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        Engine::Log::Error("Can not write settings file '{}'.", temp.string());
        return false;
    }
    // The chain stops at the first failure, but the close below runs either way. fsync comes
    // before the rename so that the data is on the disk before the file's name points at it.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                         std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        Engine::Log::Error("Can not write settings file '{}'.", temp.string());
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Engine::Log::Error("Can not replace settings file '{}': {}", path.string(), ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    Engine::PersistentStorage::Flush();
    return true;
}

std::vector<std::string> SettingComponent::GetAllSettingNames() const {
    std::vector<std::string> names;
    // An ordered_json object keeps insertion order, so the names come out in the order they were
    // first set.
    for (const auto& [key, value] : m_Values.items()) {
        names.push_back(key);
    }
    return names;
}

bool SettingComponent::GetBool(const std::string& key, bool fallback) const {
    auto it = m_Values.find(key);
    return it != m_Values.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

int SettingComponent::GetInt(const std::string& key, int fallback) const {
    auto it = m_Values.find(key);
    // A number stored as 3.0 is a float and not an integer, so it gives the fallback.
    return it != m_Values.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float SettingComponent::GetFloat(const std::string& key, float fallback) const {
    auto it = m_Values.find(key);
    // Integers pass is_number too, so a 1 stored by SetInt reads as 1.0.
    return it != m_Values.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string SettingComponent::GetString(const std::string& key, const std::string& fallback) const {
    auto it = m_Values.find(key);
    return it != m_Values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

} // namespace Framework
