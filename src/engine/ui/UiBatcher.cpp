#include "engine/ui/UiBatcher.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

#include <cmath>

namespace Engine {

namespace {

glm::ivec4 ClipToPixels(const UiVisit& v) {
    if (!v.clipped) {
        return {0, 0, 0, 0};
    }
    const int x0 = static_cast<int>(std::floor(v.clip.x));
    const int y0 = static_cast<int>(std::floor(v.clip.y));
    const int x1 = static_cast<int>(std::ceil(v.clip.x + v.clip.width));
    const int y1 = static_cast<int>(std::ceil(v.clip.y + v.clip.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SameBatch(const UiDrawCommand& c, const TexturePtr& texture, const glm::ivec4& clip, bool grey,
               bool alpha) {
    return c.texture == texture && c.clip == clip && c.grey == grey && c.alphaOnlyTexture == alpha;
}

} // namespace

void UiBatcher::Build(UiDrawList& list) {
    list.Clear();
    UiTraversal::Walk([&](const UiVisit& v) {
        Graphic* g = v.graphic;
        const RectTransform* rt = g->GetRectTransform();
        const float alpha = v.alpha * g->GetColor().a * g->GetTint().a;
        if (!rt || alpha <= 0) {
            return;
        }
        if (v.clipped && (v.clip.width <= 0 || v.clip.height <= 0)) {
            return;
        }
        const Matrix4& m = rt->GetLocalToWorldMatrix();
        const float ppu = glm::length(Vector3(m[0]));
        Vector4 color = g->GetColor() * g->GetTint();
        color.a = alpha;
        m_Scratch.Clear();
        g->PopulateMesh(m_Scratch, color, ppu);
        if (m_Scratch.indices.empty()) {
            return;
        }
        const auto base = static_cast<uint32_t>(list.vertices.size());
        Vector2 lo(1e30f), hi(-1e30f);
        for (UiVertex vertex : m_Scratch.vertices) {
            vertex.position = Vector2(m * Vector4(vertex.position, 0, 1));
            lo = glm::min(lo, vertex.position);
            hi = glm::max(hi, vertex.position);
            list.vertices.push_back(vertex);
        }
        // Rows scrolled out of a mask cost nothing further.
        if (v.clipped && (hi.x < v.clip.x || hi.y < v.clip.y || lo.x > v.clip.x + v.clip.width ||
                          lo.y > v.clip.y + v.clip.height)) {
            list.vertices.resize(base);
            return;
        }
        const TexturePtr texture = g->GetMainTexture();
        const glm::ivec4 clip = ClipToPixels(v);
        const bool grey = g->GetMaterialForRendering().IsGray();
        const bool alphaTexture = texture && g->IsAlphaTexture();
        if (list.commands.empty() || !SameBatch(list.commands.back(), texture, clip, grey, alphaTexture)) {
            UiDrawCommand cmd;
            cmd.texture = texture;
            cmd.firstIndex = static_cast<uint32_t>(list.indices.size());
            cmd.clip = clip;
            cmd.grey = grey;
            cmd.alphaOnlyTexture = alphaTexture;
            list.commands.push_back(cmd);
        }
        for (uint32_t index : m_Scratch.indices) {
            list.indices.push_back(base + index);
        }
        list.commands.back().indexCount += static_cast<uint32_t>(m_Scratch.indices.size());
    });
}

} // namespace Engine
