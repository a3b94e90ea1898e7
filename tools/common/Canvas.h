#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace QuarnDraw {

// Paint-style 2D drawing with anti-aliased edges: shapes are signed distance functions in
// output pixels (negative inside), sampled `ss` x `ss` times per output pixel and averaged on
// Resolve. Colours are straight RGBA in 0..1; each fill is composited over what is there.
class Canvas {
public:
    Canvas(int width, int height, int supersample = 4);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    // Fills where shape(p) < 0 with paint(p), for output-pixel points p (y down, origin top-left),
    // visiting only the output pixels in [lo, hi).
    template <class Shape, class Paint> void Fill(Shape&& shape, Paint&& paint, glm::vec2 lo, glm::vec2 hi) {
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) * m_Ss);
        const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) * m_Ss);
        const int x1 = std::min(m_Width * m_Ss, static_cast<int>(std::ceil(hi.x)) * m_Ss);
        const int y1 = std::min(m_Height * m_Ss, static_cast<int>(std::ceil(hi.y)) * m_Ss);
        const float step = 1.0f / static_cast<float>(m_Ss);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const glm::vec2 p((static_cast<float>(x) + 0.5f) * step,
                                  (static_cast<float>(y) + 0.5f) * step);
                if (shape(p) < 0.0f) {
                    Blend(x, y, paint(p));
                }
            }
        }
    }
    // Fill over the whole canvas.
    template <class Shape, class Paint> void Fill(Shape&& shape, Paint&& paint) {
        Fill(shape, paint, {0, 0}, {static_cast<float>(m_Width), static_cast<float>(m_Height)});
    }
    // Fill with one colour.
    template <class Shape> void FillColour(Shape&& shape, glm::vec4 colour, glm::vec2 lo, glm::vec2 hi) {
        Fill(
            shape, [colour](glm::vec2) { return colour; }, lo, hi);
    }
    // Fill with one colour over the whole canvas.
    template <class Shape> void FillColour(Shape&& shape, glm::vec4 colour) {
        Fill(shape, [colour](glm::vec2) { return colour; });
    }

    // Averages the samples into 8-bit straight RGBA, row 0 at the top.
    std::vector<uint8_t> Resolve() const;
    // Resolves and writes a PNG; false when the file can't be written.
    bool SavePng(const std::string& path) const;

private:
    void Blend(int x, int y, glm::vec4 c) {
        glm::vec4& d =
            m_Samples[static_cast<size_t>(y) * static_cast<size_t>(m_Width * m_Ss) + static_cast<size_t>(x)];
        // Premultiplied "over".
        const float a = std::clamp(c.a, 0.0f, 1.0f);
        d = glm::vec4(glm::vec3(c) * a, a) + d * (1.0f - a);
    }

    int m_Width;
    int m_Height;
    int m_Ss;
    std::vector<glm::vec4> m_Samples; // premultiplied
};

// Writes 8-bit RGBA pixels (row 0 at the top) as a PNG; false when it fails.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

// Signed distance helpers, in pixels.
namespace Sdf {
// Circle of radius r round c.
inline float Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}
// Box of half size h round c with corner radius r.
inline float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r) {
    const glm::vec2 q = glm::abs(p - c) - h + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// Ring between radii r0 < r1.
inline float Ring(glm::vec2 p, glm::vec2 c, float r0, float r1) {
    const float d = glm::length(p - c);
    return std::max(r0 - d, d - r1);
}
// Capsule along a-b of radius r.
inline float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// Polygon (any simple polygon), by even-odd crossing; distance to the nearest edge.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v);
// Five-pointed star round c, outer radius r, inner radius ri, point up.
std::vector<glm::vec2> StarPoints(glm::vec2 c, float r, float ri, int points = 5);
} // namespace Sdf

// Colour from 0xRRGGBB and an alpha.
glm::vec4 Hex(uint32_t rgb, float alpha = 1.0f);
// Hash noise in [0, 1) for integer lattice points, and smooth value noise over the plane.
float Hash2(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1), one lattice cell per `scale` pixels.
float ValueNoise(glm::vec2 p, float scale, uint32_t seed);

} // namespace QuarnDraw
