#pragma once

#include "common/Canvas.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace QuarnArt {

// The art is drawn on the tools' shared canvas.
using namespace QuarnDraw;

// A texture or sprite to write: file path under assets/Game/, pixels and what it is.
struct ArtImage {
    std::string file;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::string description;
    // 9-slice borders in pixels [left, bottom, right, top] for sprites that stretch; null otherwise.
    nlohmann::ordered_json border;
};

// Resolves a canvas into an image entry.
ArtImage MakeImage(const std::string& file, const Canvas& canvas, const std::string& description);

// Palette, hole atlases, particle sprites, water and sky textures (under Textures/).
std::vector<ArtImage> BuildTextures();
// UI sprites (under UI/Sprites/).
std::vector<ArtImage> BuildSprites();

} // namespace QuarnArt
