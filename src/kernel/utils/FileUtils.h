#pragma once

#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kernel {

// File helpers bound to one directory: everything that creates, copies or writes stays
// inside it, and a destination that would escape it (through "..", an absolute path or a
// link) is refused with an error in the log. Reading works on any path. Relative paths are
// taken from the directory.
class FileUtils {
public:
    // Helpers writing only inside `root` (created on first write when missing).
    explicit FileUtils(std::filesystem::path root);

    // The directory writes are kept in.
    const std::filesystem::path& Root() const { return m_Root; }

    // The file's bytes; nothing when it does not exist or can't be read.
    std::optional<std::vector<uint8_t>> GetBytes(const std::string& fullPath) const;
    // The file's text (UTF-8 bytes as they are); empty when it does not exist.
    std::string GetUTF8Text(const std::string& fullPath) const;
    // Creates the directory that would hold `fullPath`; false when refused or failed.
    bool AutoCreateDirectory(const std::string& fullPath) const;
    // For each pattern in order ("*.png"), the matching files' paths with forward slashes;
    // in all subdirectories unless `allDirectories` is false. Empty for a missing directory.
    std::vector<std::string> FindFile(const std::string& dirPath, const std::vector<std::string>& patterns,
                                      bool allDirectories = true) const;
    // The immediate subdirectories; none when the directory does not exist.
    std::vector<std::string> FinDirectory(const std::string& dirPath) const;
    // Copies a file when `overrideIt` or when `dest` does not exist yet; false when refused or failed.
    bool Copy(const std::string& source, const std::string& dest, bool overrideIt) const;
    // Copies a directory tree into `dest`, overwriting; false when refused or failed.
    bool CopyDirectory(const std::string& source, const std::string& dest) const;
    // Copies the files (not subdirectories) of `directory` into `destPath`, overwriting.
    bool CopyFile(const std::string& directory, const std::string& destPath) const;
    // Writes `bytes` (creating the directory); logs "saveBytesError:" and the reason on failure.
    bool SaveBytes(const std::vector<uint8_t>& bytes, const std::string& pathName) const;
    // Decodes an image file into a new texture; null when missing or not an image.
    Engine::TexturePtr LoadTexture2DFromFile(const std::string& pathName) const;
    // Writes `obj` as JSON text through SaveBytes.
    bool SaveObject(const nlohmann::ordered_json& obj, const std::string& pathName) const;
    // Reads a JSON file; null when missing or not valid JSON.
    nlohmann::ordered_json LoadObject(const std::string& pathName) const;

    // The directory part of a file path, made absolute when `isFull`.
    static std::string GetDirectory(const std::string& path, bool isFull);
    // Without spaces, and with '#', '@', '(' and ')' turned into '_'.
    static std::string FileNameFormat(std::string_view fileName);
    // The name after the last '/', cut before its first '.'; empty input unchanged.
    static std::string GetNameInPathname(std::string_view pathName);

private:
    // The path as seen from the root (relative paths start there).
    std::filesystem::path Resolve(const std::string& path) const;
    // The destination inside the root, or nothing (with `why` set) when it escapes.
    std::optional<std::filesystem::path> Writable(const std::string& path, std::string& why) const;
    // Like Writable, logging a refusal.
    std::optional<std::filesystem::path> WritableOrLog(const std::string& path) const;

    std::filesystem::path m_Root;
};

} // namespace Kernel
