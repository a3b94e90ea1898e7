#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QuarnLayout {

// An RGBA colour, 0 to 255 each.
struct Rgba {
    uint8_t r, g, b, a;
};

// A picture of the x/z plane seen from above: world x to the right, world z up.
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
    void Blend(int px, int py, Rgba c);
    int PixelX(float x) const;
    int PixelY(float z) const;

    float m_MinX, m_MaxZ, m_Scale;
    int m_Width, m_Height;
    std::vector<uint8_t> m_Pixels;
};

} // namespace QuarnLayout
