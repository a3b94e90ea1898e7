/*
 * Draws a top-down picture of the x/z plane into an RGBA pixel buffer and saves it as a PNG. The
 * shape methods turn world coordinates into pixels through PixelX and PixelY, then send each pixel
 * to Blend, which clips it to the picture and mixes it in. Shapes cover earlier ones according to
 * their alpha, so the order of calls decides what ends up on top.
 */
#include "Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace QuarnLayout {

// Sizes round up and are at least 1: 10.2 units at 4 pixels each give 41. The buffer size relies
// on m_Width and m_Height being declared before m_Pixels.
Canvas::Canvas(float minX, float minZ, float maxX, float maxZ, float pixelsPerUnit, Rgba background)
    : m_MinX(minX), m_MaxZ(maxZ), m_Scale(pixelsPerUnit),
      m_Width(std::max(1, static_cast<int>(std::ceil((maxX - minX) * pixelsPerUnit)))),
      m_Height(std::max(1, static_cast<int>(std::ceil((maxZ - minZ) * pixelsPerUnit)))),
      m_Pixels(static_cast<std::size_t>(m_Width) * m_Height * 4) {
    for (std::size_t i = 0; i < m_Pixels.size(); i += 4) {
        m_Pixels[i] = background.r;
        m_Pixels[i + 1] = background.g;
        m_Pixels[i + 2] = background.b;
        m_Pixels[i + 3] = 255;
    }
}

int Canvas::PixelX(float x) const {
    return static_cast<int>(std::floor((x - m_MinX) * m_Scale));
}

// Rows count down from the top, so z is measured from m_MaxZ.
int Canvas::PixelY(float z) const {
    return static_cast<int>(std::floor((m_MaxZ - z) * m_Scale));
}

void Canvas::Blend(int px, int py, Rgba c) {
    if (px < 0 || py < 0 || px >= m_Width || py >= m_Height) {
        return;
    }
    uint8_t* p = &m_Pixels[(static_cast<std::size_t>(py) * m_Width + px) * 4];
    const int a = c.a;
    // With alpha 128, 200 over 100 gives (25600 + 12700) / 255 = 150.
    p[0] = static_cast<uint8_t>((c.r * a + p[0] * (255 - a)) / 255);
    p[1] = static_cast<uint8_t>((c.g * a + p[1] * (255 - a)) / 255);
    p[2] = static_cast<uint8_t>((c.b * a + p[2] * (255 - a)) / 255);
}

void Canvas::FillBox(float x0, float z0, float x1, float z1, Rgba colour) {
    const int px0 = PixelX(std::min(x0, x1)), px1 = PixelX(std::max(x0, x1));
    // The far edges are exclusive, so boxes that share an edge don't blend the same pixels twice.
    const int py0 = PixelY(std::max(z0, z1)), py1 = PixelY(std::min(z0, z1));
    for (int y = std::max(py0, 0); y < std::min(py1, m_Height); ++y) {
        for (int x = std::max(px0, 0); x < std::min(px1, m_Width); ++x) {
            Blend(x, y, colour);
        }
    }
}

void Canvas::OutlineBox(float x0, float z0, float x1, float z1, Rgba colour, int width) {
    const int px0 = PixelX(std::min(x0, x1)), px1 = PixelX(std::max(x0, x1)) - 1;
    const int py0 = PixelY(std::max(z0, z1)), py1 = PixelY(std::min(z0, z1)) - 1;
    for (int k = 0; k < width; ++k) {
        for (int x = px0; x <= px1; ++x) {
            Blend(x, py0 + k, colour);
            Blend(x, py1 - k, colour);
        }
        // Skips the rows already drawn, or translucent corners would be blended twice.
        for (int y = py0 + width; y <= py1 - width; ++y) {
            Blend(px0 + k, y, colour);
            Blend(px1 - k, y, colour);
        }
    }
}

void Canvas::FillDisc(float x, float z, float radius, Rgba colour) {
    const int cx = PixelX(x), cy = PixelY(z);
    // At least 1, so a tiny disc still shows as five pixels.
    const int r = std::max(1, static_cast<int>(radius * m_Scale));
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            if (dx * dx + dy * dy <= r * r) {
                Blend(cx + dx, cy + dy, colour);
            }
        }
    }
}

bool Canvas::WritePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), m_Width, m_Height, 4, m_Pixels.data(), m_Width * 4) != 0;
}

} // namespace QuarnLayout
