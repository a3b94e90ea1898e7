#pragma once

#include "engine/render/Material.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Framework {

class ReadContext;

// Materials are small JSON assets (".mat"):
//   { "shader": "Lit", "renderQueue": 2000,
//     "properties": { "_Color": [1, 0.8, 0.2, 1], "_Glossiness": 0.3, "_MainTex":
//     "Assets/Game/Textures/Sand.png" } }
// A number is a float property, four numbers a colour or vector, a text a texture asset.
class MaterialAsset {
public:
    // The material, or an AssetFormatError raised through `ctx` naming the material file,
    // the place in it and the fault.
    static Engine::MaterialPtr Read(const std::string& assetName, const std::vector<uint8_t>& bytes,
                                    ReadContext& ctx);
};

} // namespace Framework
