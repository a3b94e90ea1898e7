#pragma once

#include "engine/core/Component.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Framework {

// The player's settings (language, volumes, mutes...): typed values under text keys, kept
// in one JSON file in the data folder. Save writes a temporary file, flushes it to the disk
// and renames it over the old one, so a crash mid-save never leaves a broken file.
class SettingComponent : public Engine::Component {
public:
    // The settings file's name in the data folder.
    static constexpr const char* FILE_NAME = "settings.json";

    SettingComponent() = default;
    ~SettingComponent() override;

    // A fresh store with the same data folder and no values.
    std::unique_ptr<Engine::Component> Clone() const override;
    bool WantsFrameCalls() const override { return false; }

    // Where the settings file lives (created on save when missing).
    void SetDataFolder(std::filesystem::path folder) { m_Folder = std::move(folder); }
    std::filesystem::path GetFilePath() const { return m_Folder / FILE_NAME; }

    // Reads the file; a missing file gives an empty store, a broken one is moved aside
    // ("settings.json.broken") with a warning and the store starts empty. False when broken.
    bool Load();
    // Writes every value to the file. False (with an error logged the first time) when it
    // can't be written; the owner tries again later.
    bool Save();
    // True from a failed Save until the next one that succeeds.
    bool IsWriteFailing() const { return m_WriteFailing; }
    // True when the last Load found the file broken and moved it aside.
    bool WasKeptAside() const { return m_KeptAside; }

    bool HasSetting(const std::string& key) const { return m_Values.contains(key); }
    bool RemoveSetting(const std::string& key) { return m_Values.erase(key) != 0; }
    void RemoveAllSettings() { m_Values = nlohmann::ordered_json::object(); }
    size_t GetCount() const { return m_Values.size(); }
    std::vector<std::string> GetAllSettingNames() const;

    // Typed reads: the stored value, or `fallback` when absent or of another type.
    bool GetBool(const std::string& key, bool fallback = false) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;

    void SetBool(const std::string& key, bool value) { m_Values[key] = value; }
    void SetInt(const std::string& key, int value) { m_Values[key] = value; }
    void SetFloat(const std::string& key, float value) { m_Values[key] = value; }
    void SetString(const std::string& key, const std::string& value) { m_Values[key] = value; }

private:
    bool Fail(const std::string& message);

    std::filesystem::path m_Folder = ".";
    bool m_WriteFailing = false;
    bool m_KeptAside = false;
    nlohmann::ordered_json m_Values = nlohmann::ordered_json::object();
};

} // namespace Framework
