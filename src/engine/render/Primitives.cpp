#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Collects vertices and triangles for one mesh.
class MeshBuilder {
public:
    uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        m_Vertices.push_back({p, n, uv});
        return static_cast<uint32_t>(m_Vertices.size() - 1);
    }
    // Backends draw both faces, so the winding only has to be consistent within a face.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { m_Indices.insert(m_Indices.end(), {a, b, c}); }
    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat rectangle from a corner, two edges (u and v directions) and its outward normal.
    void Rect(const Vector3& corner, const Vector3& e1, const Vector3& e2, const Vector3& n) {
        const uint32_t a = Add(corner, n, {0, 0});
        const uint32_t b = Add(corner + e1, n, {1, 0});
        const uint32_t c = Add(corner + e1 + e2, n, {1, 1});
        const uint32_t d = Add(corner + e2, n, {0, 1});
        // This order faces along e2 x e1, so the edges should be chosen to make that the direction
        // of `n`. For the top of Box, e1 is +x and e2 is +z, and z x x is +y.
        QuadFace(a, d, c, b);
    }
    MeshPtr Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetData(std::move(m_Vertices), std::move(m_Indices));
        return mesh;
    }

    std::vector<MeshVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
};

// Rings of a surface of revolution about y: profile points (radius, y) with their normals.
struct ProfilePoint {
    float radius;
    float y;
    Vector2 normal; // (outward, up)
    // Texture v, the same all round the ring.
    float v;
};

void Revolve(MeshBuilder& b, const std::vector<ProfilePoint>& profile, int segments) {
    const uint32_t base = static_cast<uint32_t>(b.m_Vertices.size());
    const int columns = segments + 1;
    for (const ProfilePoint& p : profile) {
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float a = u * Math::TWO_PI;
            const Vector3 dir{std::cos(a), 0, std::sin(a)};
            const Vector3 n = glm::normalize(dir * p.normal.x + Vector3(0, p.normal.y, 0));
            b.Add(dir * p.radius + Vector3(0, p.y, 0), n, {u, p.v});
        }
    }
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = base + static_cast<uint32_t>(r * columns + i);
            const uint32_t c = a + static_cast<uint32_t>(columns);
            b.QuadFace(a, c, c + 1, a + 1);
        }
    }
}

void Disc(MeshBuilder& b, float radius, float y, bool up, int segments) {
    const Vector3 n{0, up ? 1.0f : -1.0f, 0};
    const uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(segments) * Math::TWO_PI;
        b.Add({std::cos(a) * radius, y, std::sin(a) * radius}, n,
              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = centre + 1 + static_cast<uint32_t>(i);
        if (up) {
            b.Triangle(centre, a + 1, a);
        } else {
            b.Triangle(centre, a, a + 1);
        }
    }
}

} // namespace

MeshPtr Primitives::Box(const Vector3& size) {
    MeshBuilder b;
    const Vector3 h = size * 0.5f;
    const float x = size.x, y = size.y, z = size.z;
    b.Rect({-h.x, -h.y, -h.z}, {x, 0, 0}, {0, y, 0}, {0, 0, -1}); // back
    b.Rect({h.x, -h.y, h.z}, {-x, 0, 0}, {0, y, 0}, {0, 0, 1});   // front
    b.Rect({h.x, -h.y, -h.z}, {0, 0, z}, {0, y, 0}, {1, 0, 0});   // right
    b.Rect({-h.x, -h.y, h.z}, {0, 0, -z}, {0, y, 0}, {-1, 0, 0}); // left
    b.Rect({-h.x, h.y, -h.z}, {x, 0, 0}, {0, 0, z}, {0, 1, 0});   // top
    b.Rect({-h.x, -h.y, h.z}, {x, 0, 0}, {0, 0, -z}, {0, -1, 0}); // bottom
    return b.Build("Box");
}

MeshPtr Primitives::Quad(float width, float depth) {
    MeshBuilder b;
    b.Rect({-width * 0.5f, 0, -depth * 0.5f}, {width, 0, 0}, {0, 0, depth}, {0, 1, 0});
    return b.Build("Quad");
}

MeshPtr Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    MeshBuilder b;
    const float h = height * 0.5f;
    // The side and the two discs each have their own rim vertices: the side's normals point
    // outward, the discs' up or down, which keeps the edges sharp.
    Revolve(b, {{radius, -h, {1, 0}, 0}, {radius, h, {1, 0}, 1}}, segments);
    Disc(b, radius, h, true, segments);
    Disc(b, radius, -h, false, segments);
    return b.Build("Cylinder");
}

MeshPtr Primitives::Cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    MeshBuilder b;
    const float h = height * 0.5f;
    // The slope runs along (-radius, height), and (height, radius) is perpendicular to it. Radius
    // 3 and height 4 give (0.8, 0.6).
    const Vector2 n = glm::normalize(Vector2(height, radius));
    // The tip is a very small ring rather than a point, so each column keeps its own normal there.
    Revolve(b, {{radius, -h, n, 0}, {0.0001f, h, n, 1}}, segments);
    Disc(b, radius, -h, false, segments);
    return b.Build("Cone");
}

MeshPtr Primitives::Sphere(float radius, int rings, int segments) {
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    MeshBuilder b;
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const float a = (t - 0.5f) * Math::TWO_PI * 0.5f; // -90 to 90 degrees
        profile.push_back({std::cos(a) * radius, std::sin(a) * radius, {std::cos(a), std::sin(a)}, t});
    }
    Revolve(b, profile, segments);
    return b.Build("Sphere");
}

MeshPtr Primitives::Capsule(float radius, float height, int segments) {
    segments = std::max(3, segments);
    MeshBuilder b;
    const float half = std::max(0.0f, height * 0.5f - radius);
    const int capRings = 6;
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= capRings; ++r) {
        const float a = (static_cast<float>(r) / capRings - 1.0f) * Math::TWO_PI * 0.25f;
        const float y = -half + std::sin(a) * radius;
        profile.push_back({std::cos(a) * radius, y, {std::cos(a), std::sin(a)}, 0});
    }
    for (int r = 0; r <= capRings; ++r) {
        const float a = static_cast<float>(r) / capRings * Math::TWO_PI * 0.25f;
        const float y = half + std::sin(a) * radius;
        profile.push_back({std::cos(a) * radius, y, {std::cos(a), std::sin(a)}, 0});
    }
    const float total = std::max(height, 0.0001f);
    for (ProfilePoint& p : profile) {
        p.v = (p.y + total * 0.5f) / total;
    }
    Revolve(b, profile, segments);
    return b.Build("Capsule");
}

MeshPtr Primitives::RoundedSlab(const Vector3& size, float radius, int cornerSegments) {
    cornerSegments = std::max(1, cornerSegments);
    const Vector3 h = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min(h.x, h.z));
    // The outline in the x-z plane, going round the four corners.
    struct OutlinePoint {
        Vector2 p;
        Vector2 n;
    };
    std::vector<OutlinePoint> outline;
    const Vector2 centres[4] = {{h.x - radius, h.z - radius},
                                {-h.x + radius, h.z - radius},
                                {-h.x + radius, -h.z + radius},
                                {h.x - radius, -h.z + radius}};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= cornerSegments; ++i) {
            const float a =
                (static_cast<float>(c) + static_cast<float>(i) / cornerSegments) * Math::TWO_PI * 0.25f;
            const Vector2 n{std::cos(a), std::sin(a)};
            outline.push_back({centres[c] + n * radius, n});
        }
    }
    MeshBuilder b;
    const auto uvOf = [&](const Vector2& p) { return Vector2(p.x / size.x + 0.5f, p.y / size.z + 0.5f); };
    // Top and bottom as fans round the centre.
    for (int side = 0; side < 2; ++side) {
        const bool up = side == 0;
        const float y = up ? h.y : -h.y;
        const Vector3 n{0, up ? 1.0f : -1.0f, 0};
        const uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        for (const OutlinePoint& o : outline) {
            b.Add({o.p.x, y, o.p.y}, n, uvOf(o.p));
        }
        const uint32_t count = static_cast<uint32_t>(outline.size());
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t a = centre + 1 + i;
            const uint32_t next = centre + 1 + (i + 1) % count;
            if (up) {
                b.Triangle(centre, next, a);
            } else {
                b.Triangle(centre, a, next);
            }
        }
    }
    // The rim.
    float perimeter = 0;
    const uint32_t count = static_cast<uint32_t>(outline.size());
    for (uint32_t i = 0; i <= count; ++i) {
        const OutlinePoint& o = outline[i % count];
        if (i > 0) {
            perimeter += glm::length(o.p - outline[i - 1].p);
        }
        const Vector3 n{o.n.x, 0, o.n.y};
        const float u = perimeter / (2 * (size.x + size.z));
        b.Add({o.p.x, -h.y, o.p.y}, n, {u, 0});
        b.Add({o.p.x, h.y, o.p.y}, n, {u, 1});
    }
    const uint32_t rim = static_cast<uint32_t>(b.m_Vertices.size()) - (count + 1) * 2;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t a = rim + i * 2;
        b.QuadFace(a, a + 1, a + 3, a + 2);
    }
    return b.Build("RoundedSlab");
}

} // namespace Engine
