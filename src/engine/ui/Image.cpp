#include "engine/ui/Image.h"

#include "engine/ui/GraphicHash.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Image::SetFillAmount(float amount) {
    m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!rect || !m_Sprite) {
        return;
    }
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, m_Sprite->rect.width);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, m_Sprite->rect.height);
}

Rect Image::SpriteUv() const {
    if (!m_Sprite || !m_Sprite->texture) {
        return {0, 0, 1, 1};
    }
    const float w = static_cast<float>(m_Sprite->texture->GetWidth());
    const float h = static_cast<float>(m_Sprite->texture->GetHeight());
    const Rect& r = m_Sprite->rect;
    // A 64 pixel wide sprite at x 128 in a 256 pixel wide texture gives u 0.5 and width 0.25.
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

Rect Image::DrawRect() const {
    const RectTransform* rt = GetRectTransform();
    Rect r = rt ? rt->GetRect() : Rect{};
    // Both heights are divisors below, so a flat sprite or rectangle skips the fitting.
    if (preserveAspect && m_Sprite && m_Sprite->rect.height > 0 && r.height > 0) {
        const float spriteAspect = m_Sprite->rect.width / m_Sprite->rect.height;
        if (r.width / r.height > spriteAspect) {
            // A square sprite in a 200 by 100 rectangle: 2 exceeds 1, so the width becomes 100 and
            // x moves by 50 to centre it.
            const float w = r.height * spriteAspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / spriteAspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    return r;
}

uint64_t Image::GetContentHash() const {
    GraphicHash h;
    h.Add(Graphic::GetContentHash()).Add(m_Sprite.get()).Add(type).Add(fillMethod).Add(fillOrigin);
    h.Add(fillClockwise).Add(preserveAspect).Add(m_FillAmount);
    return h.Value();
}

void Image::PopulateMesh(UiMesh& mesh, const Vector4& color, float /*pixelsPerUnit*/) {
    const Rect r = DrawRect();
    const glm::u8vec4 c = UiMesh::ToBytes(color);
    switch (type) {
    case Type::Simple:
        AddSimple(mesh, r, c);
        break;
    case Type::Sliced:
        AddSliced(mesh, r, c);
        break;
    case Type::Filled:
        AddFilled(mesh, r, c);
        break;
    }
}

void Image::AddSimple(UiMesh& mesh, const Rect& r, const glm::u8vec4& c) const {
    const Rect uv = SpriteUv();
    mesh.AddQuad(r.Min(), r.Max(), uv.Min(), uv.Max(), c);
}

void Image::AddSliced(UiMesh& mesh, const Rect& r, const glm::u8vec4& c) const {
    if (!m_Sprite || m_Sprite->border == Vector4(0, 0, 0, 0)) {
        AddSimple(mesh, r, c);
        return;
    }
    const Vector4 b = m_Sprite->border; // left, bottom, right, top in pixels = local units
    // Borders shrink together when the rectangle is smaller than they are.
    const float sx = (b.x + b.z) > r.width ? r.width / (b.x + b.z) : 1.0f;
    // Borders of 30 and 30 in a height of 40 give 2/3: each becomes 20 and the middle row
    // vanishes.
    const float sy = (b.y + b.w) > r.height ? r.height / (b.y + b.w) : 1.0f;
    const float xs[4] = {r.x, r.x + b.x * sx, r.x + r.width - b.z * sx, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y * sy, r.y + r.height - b.w * sy, r.y + r.height};
    const Rect uv = SpriteUv();
    const float tw = m_Sprite->texture ? static_cast<float>(m_Sprite->texture->GetWidth()) : 1.0f;
    const float th = m_Sprite->texture ? static_cast<float>(m_Sprite->texture->GetHeight()) : 1.0f;
    // These use the unscaled borders, so a shrunken corner squeezes its whole picture instead of
    // cropping it.
    const float us[4] = {uv.x, uv.x + b.x / tw, uv.x + uv.width - b.z / tw, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + b.y / th, uv.y + uv.height - b.w / th, uv.y + uv.height};
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            // Skips cells without area, left by a missing border or by borders that use up the
            // whole side.
            if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) {
                continue;
            }
            mesh.AddQuad({xs[ix], ys[iy]}, {xs[ix + 1], ys[iy + 1]}, {us[ix], vs[iy]},
                         {us[ix + 1], vs[iy + 1]}, c);
        }
    }
}

void Image::AddFilled(UiMesh& mesh, const Rect& r, const glm::u8vec4& c) const {
    // Also keeps the sweep that AddRadial divides by from being zero.
    if (m_FillAmount <= 0) {
        return;
    }
    if (fillMethod == FillMethod::Radial360) {
        AddRadial(mesh, r, c);
        return;
    }
    const Rect uv = SpriteUv();
    Vector2 min = r.Min(), max = r.Max(), uvMin = uv.Min(), uvMax = uv.Max();
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    const float f = m_FillAmount;
    if (fillOrigin == 0) {
        max[axis] = min[axis] + (max[axis] - min[axis]) * f;
        uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * f;
    } else {
        // The far edge stays put: at 0.25, a span from 0 to 100 becomes 75 to 100. The texture
        // range is cut by the same fraction, so the sprite is revealed, not squashed.
        min[axis] = max[axis] - (max[axis] - min[axis]) * f;
        uvMin[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * f;
    }
    mesh.AddQuad(min, max, uvMin, uvMax, c);
}

void Image::AddRadial(UiMesh& mesh, const Rect& r, const glm::u8vec4& c) const {
    const Rect uv = SpriteUv();
    const Vector2 center = r.Center();
    const Vector2 half = r.Size() * 0.5f;
    auto toUv = [&](const Vector2& p) {
        const Vector2 t = r.width > 0 && r.height > 0 ? (p - r.Min()) / r.Size() : Vector2(0.5f);
        return uv.Min() + t * uv.Size();
    };
    // A point on the rectangle's edge in direction `angle` (radians, 0 = right, counter-clockwise).
    auto edge = [&](float angle) {
        const Vector2 d(std::cos(angle), std::sin(angle));
        // Distances along d to the vertical and horizontal sides; the ray leaves the rectangle at
        // the nearer one. A direction parallel to a side gets a huge distance, so the other side
        // wins.
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return center + d * std::min(tx, ty);
    };
    const float pi = 3.14159265358979f;
    const float startAngles[4] = {-pi / 2, 0, pi / 2, pi}; // bottom, right, top, left
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    // Negative is clockwise: a quarter fill from the bottom runs from -pi/2 to -pi, which is the
    // left.
    const float sweep = 2 * pi * m_FillAmount * (fillClockwise ? -1.0f : 1.0f);
    // Split the sweep at every corner so the fan follows the rectangle's edges.
    std::vector<float> angles{start};
    const float cornerBase = std::atan2(half.y, half.x);
    const float corners[4] = {cornerBase, pi - cornerBase, pi + cornerBase, 2 * pi - cornerBase};
    std::vector<float> cuts;
    for (int turn = -1; turn <= 1; ++turn) {
        for (float k : corners) {
            const float a = k + turn * 2 * pi;
            // Fraction of the sweep at which the corner is met. The signed divisor makes it grow
            // from 0 to 1 in either direction; both ends are left out because they are added
            // separately.
            const float rel = (a - start) / sweep;
            if (rel > 0 && rel < 1) {
                cuts.push_back(a);
            }
        }
    }
    std::sort(cuts.begin(), cuts.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    angles.insert(angles.end(), cuts.begin(), cuts.end());
    angles.push_back(start + sweep);
    // The mesh may already hold vertices, so the indices count on from its current size.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.AddVertex(center, toUv(center), c);
    for (float a : angles) {
        const Vector2 p = edge(a);
        mesh.AddVertex(p, toUv(p), c);
    }
    // The centre joins each pair of neighbouring edge points, so n angles give n - 1 triangles.
    for (uint32_t i = 1; i + 1 < angles.size() + 1; ++i) {
        mesh.AddTriangle(base, base + i, base + i + 1);
    }
}

} // namespace Engine
