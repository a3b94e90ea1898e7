#include "framework/resource/CookedFile.h"

#include "engine/core/FileBytes.h"
#include "framework/resource/CookedMesh.h"
#include "framework/resource/CookedTree.h"

#include <fmt/format.h>
#include <fstream>
#include <string>

namespace Framework {

bool CookedFile::IsCooked(const std::filesystem::path& path) {
    const std::filesystem::path extension = path.extension();
    return extension == CookedMesh::EXTENSION || extension == CookedTree::EXTENSION;
}

std::filesystem::path CookedFile::TempPathFor(const std::filesystem::path& cooked, long pid) {
    std::filesystem::path temp = cooked;
    temp += "." + std::to_string(pid) + ".tmp" + cooked.extension().string();
    return temp;
}

std::optional<std::vector<uint8_t>> CookedFile::ReadIfNotOlder(const std::filesystem::path& cooked,
                                                               const std::filesystem::path& source,
                                                               std::string* problem) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_time_type cookedTime = fs::last_write_time(cooked, ec);
    if (ec) {
        return std::nullopt; // none cooked: nothing to report
    }
    const fs::file_time_type sourceTime = fs::last_write_time(source, ec);
    if (!ec && cookedTime < sourceTime) {
        if (problem) {
            *problem = Problem(cooked, source, "is older than its source");
        }
        return std::nullopt;
    }
    std::ifstream in(cooked, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (!in || !Engine::ReadWholeStream(in, bytes)) {
        if (problem) {
            *problem = Problem(cooked, source, "can't be read");
        }
        return std::nullopt;
    }
    return bytes;
}

std::string CookedFile::Problem(const std::filesystem::path& cooked, const std::filesystem::path& source,
                                const std::string& why) {
    return fmt::format("The cooked file '{}' {}: reading '{}' instead. Rebuild the cooked file (build the "
                       "game again, or run quarn-pack --beside on the asset folder).",
                       cooked.string(), why, source.string());
}

} // namespace Framework
