#include "common/Canvas.h"

#include <stb_image_write.h>

namespace QuarnDraw {

Canvas::Canvas(int width, int height, int supersample)
    : m_Width(width), m_Height(height), m_Ss(supersample),
      m_Samples(static_cast<size_t>(width * supersample) * static_cast<size_t>(height * supersample),
                glm::vec4(0)) {}

std::vector<uint8_t> Canvas::Resolve() const {
    std::vector<uint8_t> out(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4);
    const size_t stride = static_cast<size_t>(m_Width * m_Ss);
    const float count = static_cast<float>(m_Ss * m_Ss);
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            glm::vec4 sum(0);
            for (int sy = 0; sy < m_Ss; ++sy) {
                for (int sx = 0; sx < m_Ss; ++sx) {
                    sum += m_Samples[static_cast<size_t>(y * m_Ss + sy) * stride +
                                     static_cast<size_t>(x * m_Ss + sx)];
                }
            }
            sum /= count;
            const glm::vec3 rgb = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0);
            uint8_t* px =
                &out[(static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)) * 4];
            for (int i = 0; i < 3; ++i) {
                px[i] = static_cast<uint8_t>(std::clamp(rgb[i], 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            px[3] = static_cast<uint8_t>(std::clamp(sum.a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    return out;
}

bool Canvas::SavePng(const std::string& path) const {
    return WritePng(path, m_Width, m_Height, Resolve());
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

namespace Sdf {

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
            inside = !inside;
        }
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

std::vector<glm::vec2> StarPoints(glm::vec2 c, float r, float ri, int points) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = -1.5707963f + 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
        const float rr = i % 2 == 0 ? r : ri;
        v.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * rr);
    }
    return v;
}

} // namespace Sdf

glm::vec4 Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, alpha};
}

float Hash2(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393U + static_cast<uint32_t>(y) * 668265263U + seed * 2246822519U;
    h = (h ^ (h >> 13)) * 1274126177U;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float ValueNoise(glm::vec2 p, float scale, uint32_t seed) {
    const glm::vec2 q = p / scale;
    const int x = static_cast<int>(std::floor(q.x));
    const int y = static_cast<int>(std::floor(q.y));
    const glm::vec2 f = q - glm::floor(q);
    const glm::vec2 u = f * f * (3.0f - 2.0f * f);
    const float a = Hash2(x, y, seed), b = Hash2(x + 1, y, seed);
    const float c = Hash2(x, y + 1, seed), d = Hash2(x + 1, y + 1, seed);
    return glm::mix(glm::mix(a, b, u.x), glm::mix(c, d, u.x), u.y);
}

} // namespace QuarnDraw
