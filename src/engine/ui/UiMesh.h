#pragma once

#include "engine/render/UiDrawList.h"

#include <vector>

namespace Engine {

// Triangles of one graphic in its local rectangle space, before the UI pass moves them to
// screen pixels.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Packs a 0-1 colour into bytes.
    static glm::u8vec4 ToBytes(const Vector4& color);
    void AddVertex(const Vector2& position, const Vector2& uv, const glm::u8vec4& color) {
        vertices.push_back({position, uv, color});
    }
    // Two triangles over an axis-aligned quad (corners min/max with their uvs).
    void AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                 const glm::u8vec4& color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
};

inline glm::u8vec4 UiMesh::ToBytes(const Vector4& c) {
    const glm::vec4 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(static_cast<uint8_t>(v.r), static_cast<uint8_t>(v.g), static_cast<uint8_t>(v.b),
                       static_cast<uint8_t>(v.a));
}

inline void UiMesh::AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin,
                            const Vector2& uvMax, const glm::u8vec4& color) {
    const auto base = static_cast<uint32_t>(vertices.size());
    AddVertex(min, uvMin, color);
    AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
    AddVertex(max, uvMax, color);
    AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base + 2, base + 3, base);
}

} // namespace Engine
