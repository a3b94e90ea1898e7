// The settings file (settings.json in the data folder): read, every value asked for as each
// type, and written back.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "framework/setting/SettingComponent.h"

#include <filesystem>
#include <fstream>

int QuarnFuzz::FuzzSettings(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    static const QuarnFuzz::ScratchPath scratch("quarn-fuzz-settings");
    const std::filesystem::path& folder = scratch.Get();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    Framework::SettingComponent settings;
    settings.SetDataFolder(folder);
    std::ofstream(settings.GetFilePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    settings.Load();
    for (const std::string& name : settings.GetAllSettingNames()) {
        settings.GetBool(name);
        settings.GetInt(name);
        settings.GetFloat(name);
        settings.GetString(name);
    }
    settings.Save();
    return 0;
}
