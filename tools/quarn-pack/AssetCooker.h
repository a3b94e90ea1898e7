#pragma once

#include <string>

namespace QuarnPack {

// What the pack stores for one asset file: OBJ meshes as mesh files and PNG textures as
// texture files (ready to upload), so the game copies and inflates instead of parsing and
// decoding. A file that does not read as what its name says, or whose cooked form would not
// read back the same, is stored as it stands: the game then reports it as before.
class AssetCooker {
public:
    static std::string Cook(const std::string& relativePath, std::string bytes);
};

} // namespace QuarnPack
