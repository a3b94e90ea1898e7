/*
 * Resolves paths against one root directory and gathers reading, listing, copying and saving
 * around that rule. Reads go through Resolve alone, so an absolute path reaches outside the root,
 * while each operation that creates or writes first passes its destination through Writable,
 * directly or through WritableOrLog, and works on the canonical path returned. Filesystem calls
 * take an error_code, so their failures come back as false, an empty result or a null rather than
 * as filesystem exceptions. Text, JSON and textures are thin layers over GetBytes and SaveBytes.
 */
#include "kernel/utils/FileUtils.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fnmatch.h>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace Kernel {

namespace {

// generic_string leaves a backslash alone where it is an ordinary character, so it is replaced
// explicitly.
std::string Slashed(const fs::path& p) {
    std::string s = p.generic_string();
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// True when `inner` is `outer` or lies below it (both normalised).
bool IsWithin(const fs::path& outer, const fs::path& inner) {
    // Compares whole path components, not characters: with outer /a/b, /a/b/c is inside but /a/bc
    // is not, since "b" and "bc" differ.
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        // An outer path such as /a/b/ ends in an empty component. This test must come before the
        // one on `inner`, or /a/b itself would be rejected for having run out of components.
        if (o->empty() && std::next(o) == outer.end()) {
            return true; // trailing separator
        }
        if (i == inner.end() || *o != *i) {
            return false;
        }
    }
    return true;
}

} // namespace

FileUtils::FileUtils(fs::path root) : m_Root(std::move(root)) {}

// The root is not enforced here: an absolute path is returned as it is, and ".." stays in the
// result.
fs::path FileUtils::Resolve(const std::string& path) const {
    const fs::path p(path);
    return p.is_absolute() ? p : m_Root / p;
}

std::optional<fs::path> FileUtils::Writable(const std::string& path, std::string& why) const {
    std::error_code ec;
    // Both sides are made canonical so that links and ".." are resolved before the comparison. The
    // weak form accepts a path whose tail does not exist yet, as is usual for a new file.
    const fs::path root = fs::weakly_canonical(fs::absolute(m_Root, ec), ec);
    const fs::path target = fs::weakly_canonical(fs::absolute(Resolve(path), ec), ec);
    // An empty path would resolve to the root itself and pass IsWithin, so it is refused
    // separately.
    if (ec || path.empty() || !IsWithin(root, target)) {
        why = "path '" + path + "' is outside '" + Slashed(m_Root) + "', refused";
        return std::nullopt;
    }
    return target;
}

std::optional<fs::path> FileUtils::WritableOrLog(const std::string& path) const {
    std::string why;
    auto target = Writable(path, why);
    if (!target) {
        Engine::Log::Error("FileUtils: " + why);
    }
    return target;
}

std::optional<std::vector<uint8_t>> FileUtils::GetBytes(const std::string& fullPath) const {
    std::ifstream in(Resolve(fullPath), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A missing file and an empty one both give an empty string; use GetBytes to tell them apart.
std::string FileUtils::GetUTF8Text(const std::string& fullPath) const {
    auto bytes = GetBytes(fullPath);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

bool FileUtils::AutoCreateDirectory(const std::string& fullPath) const {
    auto target = WritableOrLog(fullPath);
    if (!target) {
        return false;
    }
    std::error_code ec;
    // For a/b/c.txt this creates a/b. The returned bool would be false for a directory that
    // already exists, so success is read from `ec`.
    fs::create_directories(target->parent_path(), ec);
    return !ec;
}

std::vector<std::string> FileUtils::FindFile(const std::string& dirPath,
                                             const std::vector<std::string>& patterns,
                                             bool allDirectories) const {
    std::vector<std::string> out;
    const fs::path dir = Resolve(dirPath);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return out;
    }
    std::vector<fs::path> files;
    if (allDirectories) {
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec)) {
                files.push_back(it->path());
            }
        }
    } else {
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            if (it->is_regular_file(ec)) {
                files.push_back(it->path());
            }
        }
    }
    // Directory iteration has no defined order; sorting makes the result repeatable within each
    // pattern.
    std::sort(files.begin(), files.end());
    // Patterns are matched against the file name alone. A file matching two patterns is listed
    // twice, once in each pattern's group.
    for (const std::string& pattern : patterns) {
        for (const fs::path& file : files) {
            if (fnmatch(pattern.c_str(), file.filename().c_str(), 0) == 0) {
                out.push_back(Slashed(file));
            }
        }
    }
    return out;
}

std::vector<std::string> FileUtils::FinDirectory(const std::string& dirPath) const {
    std::vector<std::string> out;
    std::error_code ec;
    // A missing directory sets `ec` and the loop never starts, which gives the empty result.
    for (auto it = fs::directory_iterator(Resolve(dirPath), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        if (it->is_directory(ec)) {
            out.push_back(Slashed(it->path()));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool FileUtils::Copy(const std::string& source, const std::string& dest, bool overrideIt) const {
    auto target = WritableOrLog(dest);
    if (!target) {
        return false;
    }
    std::error_code ec;
    // An existing destination returns false without a log line, unlike a refused path.
    if (!overrideIt && fs::exists(*target, ec)) {
        return false;
    }
    fs::create_directories(target->parent_path(), ec);
    fs::copy_file(Resolve(source), *target,
                  overrideIt ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing, ec);
    return !ec;
}

bool FileUtils::CopyDirectory(const std::string& source, const std::string& dest) const {
    auto target = WritableOrLog(dest);
    if (!target) {
        return false;
    }
    std::error_code ec;
    // The destination is created before the source is opened, so a missing source returns false
    // but leaves an empty directory behind.
    fs::create_directories(*target, ec);
    if (ec) {
        return false;
    }
    bool ok = true;
    for (auto it = fs::directory_iterator(Resolve(source), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const fs::path into = *target / it->path().filename();
        if (it->is_directory(ec)) {
            // The recursive call stands left of && so that it still runs after an earlier failure:
            // one bad entry makes the result false without stopping the rest of the copy.
            ok = CopyDirectory(it->path().string(), into.string()) && ok;
        } else if (it->is_regular_file(ec)) {
            std::error_code copyError;
            fs::copy_file(it->path(), into, fs::copy_options::overwrite_existing, copyError);
            ok = ok && !copyError;
        }
    }
    return ok && !ec;
}

bool FileUtils::CopyFile(const std::string& directory, const std::string& destPath) const {
    auto target = WritableOrLog(destPath);
    if (!target) {
        return false;
    }
    std::error_code ec;
    fs::create_directories(*target, ec);
    // Saved now because the iterator below reuses `ec` and would overwrite this result.
    bool ok = !ec;
    for (auto it = fs::directory_iterator(Resolve(directory), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            std::error_code copyError;
            fs::copy_file(it->path(), *target / it->path().filename(), fs::copy_options::overwrite_existing,
                          copyError);
            ok = ok && !copyError;
        }
    }
    return ok && !ec;
}

bool FileUtils::SaveBytes(const std::vector<uint8_t>& bytes, const std::string& pathName) const {
    std::string why;
    // Calls Writable rather than WritableOrLog so that the refusal is logged once, with this
    // method's own prefix.
    auto target = Writable(pathName, why);
    if (!target) {
        Engine::Log::Error("saveBytesError:" + why);
        return false;
    }
    std::error_code ec;
    // The error is not tested here: if the directory could not be made, opening the file fails and
    // is reported below.
    fs::create_directories(target->parent_path(), ec);
    std::ofstream out(*target, std::ios::binary | std::ios::trunc);
    if (!out) {
        Engine::Log::Error("saveBytesError:cannot open '" + Slashed(*target) + "' for writing");
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error, such as a full disk, shows in the stream
    // state tested next.
    out.close();
    if (!out) {
        Engine::Log::Error("saveBytesError:writing '" + Slashed(*target) + "' failed");
        return false;
    }
    return true;
}

Engine::TexturePtr FileUtils::LoadTexture2DFromFile(const std::string& pathName) const {
    auto bytes = GetBytes(pathName);
    if (!bytes || bytes->empty()) {
        return nullptr;
    }
    // The texture is named after the file: ui/icon.png gives "icon".
    return Engine::Texture::LoadFromMemory(bytes->data(), bytes->size(), GetNameInPathname(pathName));
}

bool FileUtils::SaveObject(const nlohmann::ordered_json& obj, const std::string& pathName) const {
    const std::string text = obj.dump();
    return SaveBytes(std::vector<uint8_t>(text.begin(), text.end()), pathName);
}

nlohmann::ordered_json FileUtils::LoadObject(const std::string& pathName) const {
    // With exceptions turned off, bad input yields a discarded value, turned into null below. A
    // missing file arrives as empty text, which is not valid JSON either, and takes the same
    // route.
    nlohmann::ordered_json obj = nlohmann::ordered_json::parse(GetUTF8Text(pathName), nullptr, false);
    return obj.is_discarded() ? nlohmann::ordered_json() : obj;
}

std::string FileUtils::GetDirectory(const std::string& path, bool isFull) {
    fs::path dir = fs::path(path).parent_path();
    if (isFull) {
        std::error_code ec;
        // Relative paths are completed from the process's working directory, not from the root, as
        // this method is static.
        dir = fs::absolute(dir, ec);
    }
    return Slashed(dir);
}

// For example, "a b#1(2)" becomes "ab_1_2_".
std::string FileUtils::FileNameFormat(std::string_view fileName) {
    std::string out;
    out.reserve(fileName.size());
    for (char c : fileName) {
        if (c == ' ') {
            continue;
        }
        out.push_back(c == '#' || c == '@' || c == '(' || c == ')' ? '_' : c);
    }
    return out;
}

std::string FileUtils::GetNameInPathname(std::string_view pathName) {
    if (pathName.empty()) {
        return std::string(pathName);
    }
    const size_t slash = pathName.rfind('/');
    std::string_view name = slash == std::string_view::npos ? pathName : pathName.substr(slash + 1);
    // Cuts at the first dot, so ui/a.b.png gives "a"; without a dot, find returns npos and the
    // whole name is kept.
    return std::string(name.substr(0, name.find('.')));
}

} // namespace Kernel
