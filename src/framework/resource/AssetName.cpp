#include "framework/resource/AssetName.h"

#include "engine/core/Failure.h"

#include <fmt/format.h>

namespace Framework {

using Engine::Fail;

namespace {

// Checks every '/'-separated piece of a relative path.
bool CheckSegments(const std::string& assetName, std::string_view rest, std::string* error) {
    size_t start = 0;
    // The "<=" lets a trailing slash show up as an empty last piece: for "a/" start reaches 2,
    // equal to the size, and the name is refused. For "a" start becomes 2, past the size of 1, and
    // the loop ends. An empty rest is refused too.
    while (start <= rest.size()) {
        const size_t end = std::min(rest.find('/', start), rest.size());
        const std::string_view segment = rest.substr(start, end - start);
        if (segment.empty()) {
            return Fail(error, fmt::format("Asset name '{}' has an empty path segment.", assetName));
        }
        // Only whole segments count, so "a..b" passes.
        if (segment == "." || segment == "..") {
            return Fail(error, fmt::format("Asset name '{}' must not contain '.' or '..' segments: it would "
                                           "leave the asset root.",
                                           assetName));
        }
        start = end + 1;
    }
    return true;
}

} // namespace

std::string AssetName::ToRelativePath(const std::string& assetName, std::string* error) {
    if (assetName.empty()) {
        Fail(error, "Asset name is empty.");
        return {};
    }
    if (assetName.find('\0') != std::string::npos) {
        // Passing c_str() ends the quoted name at its first NUL.
        Fail(error, fmt::format("Asset name '{}' contains a NUL character.", assetName.c_str()));
        return {};
    }
    if (assetName.find('\\') != std::string::npos) {
        Fail(error, fmt::format("Asset name '{}' contains a backslash; use '/' between folders.", assetName));
        return {};
    }
    // The colon test catches drive letters such as "C:". These names would fail the prefix test as
    // well, but here they get a more precise message.
    if (assetName.front() == '/' || (assetName.size() > 1 && assetName[1] == ':')) {
        Fail(error,
             fmt::format("Asset name '{}' is an absolute path: it would leave the asset root.", assetName));
        return {};
    }
    if (!assetName.starts_with(PREFIX)) {
        Fail(error, fmt::format("Asset name '{}' must start with '{}'.", assetName, PREFIX));
        return {};
    }
    const std::string_view rest = std::string_view(assetName).substr(PREFIX.size());
    if (!CheckSegments(assetName, rest, error)) {
        return {};
    }
    return std::string(rest);
}

std::string AssetName::WithVariant(const std::string& assetName, const std::string& variant) {
    if (variant.empty()) {
        return assetName;
    }
    const size_t slash = assetName.rfind('/');
    const size_t dot = assetName.rfind('.');
    // A dot before the last slash belongs to a folder, not an extension: "a.b/Foo" with "en" has
    // its dot at 1 and its slash at 3, and becomes "a.b/Foo.en".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return assetName + "." + variant;
    }
    return assetName.substr(0, dot) + "." + variant + assetName.substr(dot);
}

} // namespace Framework
