#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Framework {

// What the cooked forms beside loose sources share (meshes: CookedMesh, object trees:
// CookedTree): a cooked file is passed over when it is older than its source, and the
// warning names the file to rebuild.
class CookedFile {
public:
    // True for any cooked file beside a source: the build's, never packed (the pack cooks from
    // the sources).
    static bool IsCooked(const std::filesystem::path& path);
    // Where a cooker of process `pid` writes `cooked` before moving it into place. It keeps the
    // cooked extension, so a pack built while the cooker runs passes it over as well.
    static std::filesystem::path TempPathFor(const std::filesystem::path& cooked, long pid);
    // The bytes of `cooked` when it exists and is no older than `source`. Nothing otherwise,
    // with `problem` set when the file is there but can't be used (empty when there is none).
    static std::optional<std::vector<uint8_t>> ReadIfNotOlder(const std::filesystem::path& cooked,
                                                              const std::filesystem::path& source,
                                                              std::string* problem);
    // The warning for a cooked file passed over because it `why`s.
    static std::string Problem(const std::filesystem::path& cooked, const std::filesystem::path& source,
                               const std::string& why);
};

} // namespace Framework
