#pragma once

#include <string>
#include <string_view>

namespace Framework {

// Asset names look like "Assets/Game/DataTables/Hole.txt": the "Assets/" prefix stands for
// the asset root, the rest is a relative path with '/' separators that must stay inside it.
class AssetName {
public:
    // The prefix every asset name starts with.
    static constexpr std::string_view PREFIX = "Assets/";

    // The path below the asset root ("Game/DataTables/Hole.txt"), or an empty string with
    // `error` filled in when the name is malformed or would leave the asset root.
    static std::string ToRelativePath(const std::string& assetName, std::string* error);
    // The name with `variant` put before its extension ("Foo.prefab" -> "Foo.en-us.prefab").
    static std::string WithVariant(const std::string& assetName, const std::string& variant);
};

} // namespace Framework
