/*
 * Checks that the buffer holds four bytes for each pixel before stb_image_write reads it, and logs
 * failures.
 */
#include "engine/render/PngWriter.h"

#include "engine/core/Log.h"

#include <stb_image_write.h>

namespace Engine {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Can't write '{}': no image of {}x{}", path, width, height);
        return false;
    }
    // The last argument is the row stride in bytes: rows follow each other without padding.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Can't write '{}'", path);
        return false;
    }
    return true;
}

} // namespace Engine
