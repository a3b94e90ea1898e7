#include "framework/resource/PackageFile.h"

#include "engine/core/Crc32.h"
#include "engine/core/Failure.h"
#include "engine/core/FileBytes.h"
#include "engine/core/LittleEndian.h"
#include "framework/resource/CookedFile.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <map>

namespace Framework {

using Engine::Fail;

namespace {

constexpr std::array<char, 4> MAGIC = {'Q', 'P', 'A', 'K'};
// Bounds the path length Open accepts, so a corrupt length field can't ask for a string of up to 4
// GiB.
constexpr uint32_t MAX_PATH_LENGTH = 4096;

// Goes through a byte buffer so the result doesn't depend on the host's byte order. When the
// stream ends early, `value` keeps what it had.
template <class T> bool GetLittle(std::istream& in, T& value) {
    std::array<uint8_t, sizeof(T)> raw{};
    if (!in.read(reinterpret_cast<char*>(raw.data()), raw.size())) {
        return false;
    }
    value = Engine::LittleEndian::Read<T>(raw.data());
    return true;
}

} // namespace

bool PackageFile::Write(const std::filesystem::path& assetRoot, const std::filesystem::path& packPath,
                        std::string* error, const Cook& cook) {
    return Write(std::vector<std::filesystem::path>{assetRoot}, packPath, error, cook);
}

bool PackageFile::Write(const std::vector<std::filesystem::path>& assetRoots,
                        const std::filesystem::path& packPath, std::string* error, const Cook& cook) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::map<std::string, fs::path> rootOf; // each path, from the last folder that has it
    for (const fs::path& assetRoot : assetRoots) {
        if (!fs::is_directory(assetRoot, ec)) {
            return Fail(error, fmt::format("Asset folder '{}' does not exist.", assetRoot.string()));
        }
        for (auto it = fs::recursive_directory_iterator(assetRoot, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // Cooked files beside the sources are the loose game's: the pack cooks its own.
            if (it->is_regular_file() && !CookedFile::IsCooked(it->path())) {
                rootOf[fs::relative(it->path(), assetRoot).generic_string()] = assetRoot;
            }
        }
        if (ec) {
            return Fail(error,
                        fmt::format("Can not list asset folder '{}': {}", assetRoot.string(), ec.message()));
        }
    }
    // Sorted: the same folders always give the same pack.
    std::vector<std::string> paths;
    for (const auto& [path, root] : rootOf) {
        paths.push_back(path);
    }

    std::vector<std::string> contents;
    contents.reserve(paths.size());
    for (const std::string& p : paths) {
        const fs::path file = rootOf[p] / p;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            return Fail(error, fmt::format("Can not read asset file '{}'.", file.string()));
        }
        std::string bytes;
        if (!Engine::ReadWholeStream(in, bytes)) {
            return Fail(error, fmt::format("Can not read asset file '{}'.", file.string()));
        }
        contents.push_back(cook ? cook(p, std::move(bytes)) : std::move(bytes));
    }

    uint64_t headerSize = MAGIC.size() + 4 + 4;
    for (const std::string& p : paths) {
        headerSize += 4 + p.size() + 8 + 8 + 4;
    }
    std::string header(MAGIC.begin(), MAGIC.end());
    Engine::LittleEndian::Append<uint32_t>(header, VERSION);
    Engine::LittleEndian::Append<uint32_t>(header, static_cast<uint32_t>(paths.size()));
    uint64_t offset = headerSize;
    for (size_t i = 0; i < paths.size(); ++i) {
        Engine::LittleEndian::Append<uint32_t>(header, static_cast<uint32_t>(paths[i].size()));
        header += paths[i];
        Engine::LittleEndian::Append<uint64_t>(header, offset);
        Engine::LittleEndian::Append<uint64_t>(header, contents[i].size());
        Engine::LittleEndian::Append<uint32_t>(header,
                                               Engine::Crc32::Of(contents[i].data(), contents[i].size()));
        offset += contents[i].size();
    }

    // Written beside the target and renamed over it, so a failed build never leaves half a pack.
    const fs::path temp = packPath.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return Fail(error, fmt::format("Can not create pack file '{}'.", temp.string()));
        }
        out << header;
        for (const std::string& c : contents) {
            out << c;
        }
        out.flush();
        if (!out) {
            return Fail(error, fmt::format("Can not write pack file '{}'.", temp.string()));
        }
    }
    fs::rename(temp, packPath, ec);
    if (ec) {
        return Fail(error, fmt::format("Can not move '{}' to '{}': {}", temp.string(), packPath.string(),
                                       ec.message()));
    }
    return true;
}

bool PackageFile::Open(const std::filesystem::path& packPath, std::string* error) {
    m_Entries.clear();
    m_Stream.close();
    m_Stream.clear();
    m_Path = packPath;
    std::ifstream in(packPath, std::ios::binary);
    if (!in) {
        return Fail(error, fmt::format("Can not open resource package '{}'.", packPath.string()));
    }
    in.seekg(0, std::ios::end);
    m_FileSize = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    std::array<char, 4> magic{};
    uint32_t version = 0;
    uint32_t count = 0;
    if (!in.read(magic.data(), magic.size()) || magic != MAGIC || !GetLittle(in, version) ||
        !GetLittle(in, count)) {
        return Fail(error, fmt::format("Resource package '{}' is not a pack file.", packPath.string()));
    }
    if (version != VERSION) {
        return Fail(error, fmt::format("Resource package '{}' has version {}, expected {}.",
                                       packPath.string(), version, VERSION));
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        Entry entry;
        if (!GetLittle(in, length) || length > MAX_PATH_LENGTH) {
            return Fail(error, fmt::format("Resource package '{}' has a broken index at entry {}.",
                                           packPath.string(), i));
        }
        std::string path(length, '\0');
        if (!in.read(path.data(), length) || !GetLittle(in, entry.offset) || !GetLittle(in, entry.size) ||
            !GetLittle(in, entry.crc) || entry.offset > m_FileSize ||
            entry.size > m_FileSize - entry.offset) {
            return Fail(error, fmt::format("Resource package '{}' has a broken index at entry {}.",
                                           packPath.string(), i));
        }
        m_Entries[path] = entry;
    }
    m_Stream.open(packPath, std::ios::binary);
    if (!m_Stream) {
        m_Entries.clear();
        return Fail(error, fmt::format("Can not open resource package '{}'.", packPath.string()));
    }
    return true;
}

bool PackageFile::Read(const std::string& relativePath, std::vector<uint8_t>& out, std::string* error) {
    auto it = m_Entries.find(relativePath);
    if (it == m_Entries.end()) {
        return Fail(
            error, fmt::format("Asset '{}' is not in resource package '{}'.", relativePath, m_Path.string()));
    }
    out.resize(it->second.size);
    m_Stream.clear();
    m_Stream.seekg(static_cast<std::streamoff>(it->second.offset));
    if (!m_Stream.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
        return Fail(error, fmt::format("Can not read asset '{}' from resource package '{}'.", relativePath,
                                       m_Path.string()));
    }
    if (const uint32_t crc = Engine::Crc32::Of(out.data(), out.size()); crc != it->second.crc) {
        out.clear();
        return Fail(error,
                    fmt::format("Asset '{}' in resource package '{}' is damaged: its checksum is {:08x}, "
                                "the index says {:08x}.",
                                relativePath, m_Path.string(), crc, it->second.crc));
    }
    return true;
}

} // namespace Framework
