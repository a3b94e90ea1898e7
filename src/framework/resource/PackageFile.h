#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Framework {

// The pack file: every asset of the asset folder in one file, made at build time.
// Layout (little endian): "QPAK", version u32, entry count u32, then per entry the path
// length u32, the path bytes (relative to the asset root, '/' separators), the offset u64
// from the start of the file, the size u64 and the CRC-32 u32 of the asset's bytes; then the
// asset bytes. Every read checks its entry's CRC, so a damaged pack names the damaged asset.
class PackageFile {
public:
    static constexpr uint32_t VERSION = 2;
    // Turns a file's bytes into what the pack stores under its path (the pack tool stores
    // meshes and textures in forms that load faster); returns them unchanged when it can't.
    using Cook = std::function<std::string(const std::string& relativePath, std::string bytes)>;

    // Writes every regular file under `assetRoot` into `packPath`, through `cook` when given.
    // False with `error` on failure.
    static bool Write(const std::filesystem::path& assetRoot, const std::filesystem::path& packPath,
                      std::string* error, const Cook& cook = {});
    // The same for several folders laid over one another: a later folder's file of the same path
    // replaces an earlier one's (the build adds the fonts it cuts this way).
    static bool Write(const std::vector<std::filesystem::path>& assetRoots,
                      const std::filesystem::path& packPath, std::string* error, const Cook& cook = {});

    // Opens a pack and reads its index. False with `error` when it is missing or malformed.
    bool Open(const std::filesystem::path& packPath, std::string* error);
    bool IsOpen() const { return m_Stream.is_open(); }
    // True when the pack holds `relativePath`.
    bool Contains(const std::string& relativePath) const { return m_Entries.count(relativePath) != 0; }
    // Reads one asset. False with `error` when it is not in the pack or can't be read.
    bool Read(const std::string& relativePath, std::vector<uint8_t>& out, std::string* error);
    // How many assets the pack holds.
    size_t GetEntryCount() const { return m_Entries.size(); }
    // The paths of every asset in the pack, sorted.
    std::vector<std::string> GetEntryNames() const {
        std::vector<std::string> names;
        names.reserve(m_Entries.size());
        for (const auto& entry : m_Entries) {
            names.push_back(entry.first);
        }
        return names;
    }

private:
    struct Entry {
        uint64_t offset = 0;
        uint64_t size = 0;
        uint32_t crc = 0;
    };
    std::ifstream m_Stream;
    std::filesystem::path m_Path;
    uint64_t m_FileSize = 0;
    std::map<std::string, Entry> m_Entries;
};

} // namespace Framework
