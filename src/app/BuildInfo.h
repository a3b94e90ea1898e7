#pragma once

#include <optional>
#include <string>

namespace Game {

// The build's version and download addresses, shipped as a JSON text asset.
struct BuildInfo {
    std::string GameVersion;
    int InternalGameVersion = 0;
    std::string CheckVersionUrl;
    std::string WindowsAppUrl;
    std::string MacOSAppUrl;
    std::string IOSAppUrl;
    std::string AndroidAppUrl;

    // The info in a JSON object of the same member names; nothing when the text is not such an
    // object or a member has the wrong type. Missing members keep their defaults.
    static std::optional<BuildInfo> Parse(const std::string& text);
};

} // namespace Game
