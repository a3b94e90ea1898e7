#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace QuarnLayout {

namespace {

glm::vec4 Colour(Rgba c) {
    return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
}

} // namespace

Canvas::Canvas(float minX, float minZ, float maxX, float maxZ, float pixelsPerUnit, Rgba background)
    : m_MinX(minX), m_MaxZ(maxZ), m_Scale(pixelsPerUnit),
      m_Width(std::max(1, static_cast<int>(std::ceil((maxX - minX) * pixelsPerUnit)))),
      m_Height(std::max(1, static_cast<int>(std::ceil((maxZ - minZ) * pixelsPerUnit)))),
      m_Picture(m_Width, m_Height, 1) {
    background.a = 255;
    FillPixels(0, 0, m_Width, m_Height, background);
}

int Canvas::PixelX(float x) const {
    return static_cast<int>(std::floor((x - m_MinX) * m_Scale));
}

// Rows count down from the top, so z is measured from m_MaxZ.
int Canvas::PixelY(float z) const {
    return static_cast<int>(std::floor((m_MaxZ - z) * m_Scale));
}

void Canvas::FillPixels(int x0, int y0, int x1, int y1, Rgba colour) {
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    m_Picture.FillColour([](glm::vec2) { return -1.0f; }, Colour(colour),
                         {static_cast<float>(x0), static_cast<float>(y0)},
                         {static_cast<float>(x1), static_cast<float>(y1)});
}

void Canvas::FillBox(float x0, float z0, float x1, float z1, Rgba colour) {
    FillPixels(PixelX(std::min(x0, x1)), PixelY(std::max(z0, z1)), PixelX(std::max(x0, x1)),
               PixelY(std::min(z0, z1)), colour);
}

void Canvas::OutlineBox(float x0, float z0, float x1, float z1, Rgba colour, int width) {
    const int px0 = PixelX(std::min(x0, x1)), px1 = PixelX(std::max(x0, x1));
    const int py0 = PixelY(std::max(z0, z1)), py1 = PixelY(std::min(z0, z1));
    FillPixels(px0, py0, px1, py0 + width, colour);                 // top
    FillPixels(px0, py1 - width, px1, py1, colour);                 // bottom
    FillPixels(px0, py0 + width, px0 + width, py1 - width, colour); // left
    FillPixels(px1 - width, py0 + width, px1, py1 - width, colour); // right
}

void Canvas::FillDisc(float x, float z, float radius, Rgba colour) {
    const int cx = PixelX(x), cy = PixelY(z);
    const int r = std::max(1, static_cast<int>(radius * m_Scale));
    // Whole pixels whose offset from the centre pixel is within the radius.
    m_Picture.FillColour(
        [cx, cy, r](glm::vec2 p) {
            const int dx = static_cast<int>(std::floor(p.x)) - cx,
                      dy = static_cast<int>(std::floor(p.y)) - cy;
            return dx * dx + dy * dy <= r * r ? -1.0f : 1.0f;
        },
        Colour(colour), {static_cast<float>(cx - r), static_cast<float>(cy - r)},
        {static_cast<float>(cx + r + 1), static_cast<float>(cy + r + 1)});
}

bool Canvas::WritePng(const std::string& path) const {
    return m_Picture.SavePng(path);
}

} // namespace QuarnLayout
