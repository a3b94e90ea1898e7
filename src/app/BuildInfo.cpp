/*
 * Reads the build's info from JSON text. Each member goes through Take, and the first one of the
 * wrong type makes Parse return nothing, so a half-filled info never gets out.
 */
#include "app/BuildInfo.h"

#include <nlohmann/json.hpp>

namespace Game {

namespace {

template <class T> bool Take(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    // An absent or null member counts as success and leaves `out` untouched.
    if (it == j.end() || it->is_null()) {
        return true;
    }
    if constexpr (std::is_same_v<T, int>) {
        // A value written as 3.0 is a float to the library and is refused; 3 is taken.
        if (!it->is_number_integer()) {
            return false;
        }
    } else if (!it->is_string()) {
        return false;
    }
    out = it->get<T>();
    return true;
}

} // namespace

std::optional<BuildInfo> BuildInfo::Parse(const std::string& text) {
    // The false turns parse exceptions off, so bad syntax gives a discarded value instead.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        return std::nullopt;
    }
    BuildInfo info;
    const bool ok = Take(j, "GameVersion", info.GameVersion) &&
                    Take(j, "InternalGameVersion", info.InternalGameVersion) &&
                    Take(j, "CheckVersionUrl", info.CheckVersionUrl) &&
                    Take(j, "WindowsAppUrl", info.WindowsAppUrl) &&
                    Take(j, "MacOSAppUrl", info.MacOSAppUrl) && Take(j, "IOSAppUrl", info.IOSAppUrl) &&
                    Take(j, "AndroidAppUrl", info.AndroidAppUrl);
    if (!ok) {
        return std::nullopt;
    }
    return info;
}

} // namespace Game
