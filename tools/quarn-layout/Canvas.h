#pragma once

#include "common/Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QuarnLayout {

// An RGBA colour, 0 to 255 each.
struct Rgba {
    uint8_t r, g, b, a;
};

// A picture of the x/z plane seen from above: world x to the right, world z up, drawn on the
// tools' shared canvas one sample a pixel.
class Canvas {
public:
    // A picture covering minX..maxX by minZ..maxZ at `pixelsPerUnit`, filled with `background`.
    Canvas(float minX, float minZ, float maxX, float maxZ, float pixelsPerUnit, Rgba background);

    // Blends a filled box.
    void FillBox(float x0, float z0, float x1, float z1, Rgba colour);
    // Blends the outline of a box, `width` pixels thick.
    void OutlineBox(float x0, float z0, float x1, float z1, Rgba colour, int width = 1);
    // Blends a filled disc.
    void FillDisc(float x, float z, float radius, Rgba colour);
    // Writes a PNG; false when the file cannot be written.
    bool WritePng(const std::string& path) const;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    // Blends `colour` over the pixels x0..x1-1, y0..y1-1.
    void FillPixels(int x0, int y0, int x1, int y1, Rgba colour);
    int PixelX(float x) const;
    int PixelY(float z) const;

    float m_MinX, m_MaxZ, m_Scale;
    int m_Width, m_Height;
    QuarnDraw::Canvas m_Picture;
};

} // namespace QuarnLayout
