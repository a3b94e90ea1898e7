#pragma once

#include <filesystem>
#include <string>

namespace QuarnPack {

// What the pack stores for one asset file: OBJ meshes as mesh files, templates and scenes as
// cooked trees and PNG textures as texture files (ready to upload), so the game copies and
// inflates instead of parsing and decoding. A file that does not read as what its name says, or whose cooked
// form would not read back the same, is stored as it stands: the game then reports it as before.
class AssetCooker {
public:
    static std::string Cook(const std::string& relativePath, std::string bytes);
    // Writes beside every OBJ under `assetRoot` its cooked mesh, and beside every template and
    // scene its cooked tree (the game's loose files read those). A source that does not read as
    // what it is gets none, and any old one is removed. False with `error` when a file can't be
    // read or written.
    static bool CookBeside(const std::filesystem::path& assetRoot, std::string* error);
};

} // namespace QuarnPack
