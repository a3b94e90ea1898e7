#include "MeshBuilder.h"
#include "ArtMath.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace QuarnArt {
namespace {

// Triangles smaller than this (squared cross product) are dropped as degenerate.
constexpr float MIN_AREA_SQR = 1e-14f;

// Xor-shifts and odd multipliers are reversible in 32 bits, so different inputs never collide
// here. Zero maps to zero.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

} // namespace

size_t ArtMesh::TriangleCount() const {
    size_t count = 0;
    for (const ArtGroup& group : groups) {
        // Exact, because the triangle routines append corners in threes.
        count += group.corners.size() / 3;
    }
    return count;
}

// The pointer refers into groups, so it goes stale if that vector grows. A group that was left
// empty is not found in a built mesh, as Build drops it.
const ArtGroup* ArtMesh::Find(const std::string& groupName) const {
    for (const ArtGroup& group : groups) {
        if (group.name == groupName) {
            return &group;
        }
    }
    return nullptr;
}

MeshBuilder::MeshBuilder(std::string name) {
    m_Mesh.name = std::move(name);
    // Gives shapes drawn before the first Group call somewhere to go. It reads m_Mesh.name because
    // name has already been moved from.
    m_Mesh.groups.push_back({m_Mesh.name, {}});
}

// Returning to an earlier name carries on adding to that group. The selection is kept as an index,
// since push_back may move the groups in memory.
void MeshBuilder::Group(const std::string& name) {
    for (size_t i = 0; i < m_Mesh.groups.size(); ++i) {
        if (m_Mesh.groups[i].name == name) {
            m_Current = i;
            return;
        }
    }
    m_Mesh.groups.push_back({name, {}});
    m_Current = m_Mesh.groups.size() - 1;
}

glm::vec3 MeshBuilder::Place(glm::vec3 p) const {
    return glm::vec3(m_Transform * glm::vec4(p, 1.0f));
}

glm::vec3 MeshBuilder::PlaceNormal(glm::vec3 n) const {
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // turns (1, 1, 0) into (0.5, 1, 0) before normalising. The transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m_Transform)));
    return glm::normalize(normalMatrix * n);
}

void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 centre) {
    a = Place(a);
    b = Place(b);
    c = Place(c);
    centre = Place(centre);
    glm::vec3 n = glm::cross(b - a, c - a);
    // Also protects the normalize below from a zero vector. Solids rely on this to discard the
    // collapsed halves of quads, such as those at a sphere's pole.
    if (glm::dot(n, n) < MIN_AREA_SQR) {
        return;
    }
    // With centre at the origin, (0,0,1), (1,0,1), (0,1,1) gives n = (0,0,1) and a positive dot,
    // so it stays. With the last two exchanged the dot is -1 and they are swapped back. Testing
    // after placement keeps this right under mirroring transforms.
    if (glm::dot(n, (a + b + c) / 3.0f - centre) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    n = glm::normalize(n);
    // All three corners share one uv, so the triangle shows a single swatch.
    const glm::vec2 uv = SwatchUv(m_Swatch);
    auto& corners = m_Mesh.groups[m_Current].corners;
    corners.push_back({a, n, uv});
    corners.push_back({b, n, uv});
    corners.push_back({c, n, uv});
}

// Winding is corrected as in Triangle, but the normals are kept as given, so callers must pass
// them pointing outwards.
void MeshBuilder::SmoothTriangle(const glm::vec3 (&p)[3], const glm::vec3 (&n)[3], glm::vec3 centre) {
    glm::vec3 q[3] = {Place(p[0]), Place(p[1]), Place(p[2])};
    glm::vec3 m[3] = {PlaceNormal(n[0]), PlaceNormal(n[1]), PlaceNormal(n[2])};
    centre = Place(centre);
    const glm::vec3 face = glm::cross(q[1] - q[0], q[2] - q[0]);
    if (glm::dot(face, face) < MIN_AREA_SQR) {
        return;
    }
    if (glm::dot(face, (q[0] + q[1] + q[2]) / 3.0f - centre) < 0.0f) {
        std::swap(q[1], q[2]);
        // Each normal has to travel with its corner, or the shading would be crossed over.
        std::swap(m[1], m[2]);
    }
    const glm::vec2 uv = SwatchUv(m_Swatch);
    auto& corners = m_Mesh.groups[m_Current].corners;
    for (int i = 0; i < 3; ++i) {
        corners.push_back({q[i], m[i], uv});
    }
}

// The corners must go round the outline, in either direction, because the split runs along a-c.
void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 centre) {
    Triangle(a, b, c, centre);
    Triangle(a, c, d, centre);
}

void MeshBuilder::Hull(const std::vector<glm::vec3>& points, const std::vector<std::vector<int>>& faces,
                       glm::vec3 centre) {
    for (const auto& face : faces) {
        // Fans out from the first corner: a four-corner face gives (0, 1, 2) and (0, 2, 3). Faces
        // must therefore be convex and listed round their outline.
        for (size_t i = 1; i + 1 < face.size(); ++i) {
            Triangle(points[static_cast<size_t>(face[0])], points[static_cast<size_t>(face[i])],
                     points[static_cast<size_t>(face[i + 1])], centre);
        }
    }
}

void MeshBuilder::Box(glm::vec3 centre, glm::vec3 size, float bevel) {
    const glm::vec3 h = size * 0.5f;
    // Caps the bevel at 90% of the smallest half size so that no face shrinks to nothing. A box
    // 0.02 thick asked for 0.015 gets 0.009.
    const float b = std::min({bevel, h.x * 0.9f, h.y * 0.9f, h.z * 0.9f});
    // A point on the face of axis `a` (side sa); the other two coordinates by the signs of s.
    auto point = [&](int a, float sa, glm::vec3 s) {
        glm::vec3 v;
        for (int i = 0; i < 3; ++i) {
            v[i] = i == a ? sa * h[i] : s[i] * (h[i] - b);
        }
        return centre + v;
    };
    for (int a = 0; a < 3; ++a) {
        const int u = (a + 1) % 3;
        const int w = (a + 2) % 3;
        for (float sa : {-1.0f, 1.0f}) {
            glm::vec3 s[4];
            // Goes round the square, as Quad requires.
            const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                s[k] = glm::vec3(0);
                s[k][u] = signs[k][0];
                s[k][w] = signs[k][1];
            }
            Quad(point(a, sa, s[0]), point(a, sa, s[1]), point(a, sa, s[2]), point(a, sa, s[3]), centre);
        }
    }
    // Without a bevel the six faces already meet at the true corners, and chamfers would have no
    // area.
    if (b <= 0.0f) {
        return;
    }
    // Chamfers along the twelve edges, then the eight corner triangles.
    for (int a = 0; a < 3; ++a) {
        // Taking each axis with the next one visits every pair of axes once; four sign choices per
        // pair make twelve edges. k runs along the edge.
        const int c = (a + 1) % 3;
        const int k = (a + 2) % 3;
        for (float sa : {-1.0f, 1.0f}) {
            for (float sc : {-1.0f, 1.0f}) {
                glm::vec3 lo(0), hi(0);
                lo[c] = sc;
                lo[k] = -1;
                hi[c] = sc;
                hi[k] = 1;
                glm::vec3 lo2(0), hi2(0);
                lo2[a] = sa;
                lo2[k] = -1;
                hi2[a] = sa;
                hi2[k] = 1;
                // Two points on face a, then two on face c in reverse, so the outline does not
                // cross itself. The entries left at 0 are the ones point() overrides.
                Quad(point(a, sa, lo), point(a, sa, hi), point(c, sc, hi2), point(c, sc, lo2), centre);
            }
        }
    }
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 s(sx, sy, sz);
                // Joins the nearest corner of each of the three faces that meet here.
                Triangle(point(0, sx, s), point(1, sy, s), point(2, sz, s), centre);
            }
        }
    }
}

// base is the middle of the bottom disc, not of the solid, and the axis is y. height must not be
// zero, as the slope divides by it.
void MeshBuilder::Cylinder(glm::vec3 base, float radiusBottom, float radiusTop, float height, int segments,
                           bool smooth) {
    const glm::vec3 centre = base + glm::vec3(0, height * 0.5f, 0);
    const glm::vec3 top = base + glm::vec3(0, height, 0);
    // Upward tilt of the side normals. Radii 0.2 and 0.1 over height 0.5 give 0.2, and (1, 0.2) is
    // indeed perpendicular to the side's direction (-0.1, 0.5).
    const float slope = (radiusBottom - radiusTop) / height;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2 * PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 d0(std::cos(a0), 0, std::sin(a0));
        const glm::vec3 d1(std::cos(a1), 0, std::sin(a1));
        const glm::vec3 b0 = base + d0 * radiusBottom, b1 = base + d1 * radiusBottom;
        const glm::vec3 t0 = top + d0 * radiusTop, t1 = top + d1 * radiusTop;
        if (smooth) {
            const glm::vec3 n0 = glm::normalize(d0 + glm::vec3(0, slope, 0));
            const glm::vec3 n1 = glm::normalize(d1 + glm::vec3(0, slope, 0));
            if (radiusBottom > 0) {
                SmoothTriangle({b0, b1, t1}, {n0, n1, n1}, centre);
            }
            if (radiusTop > 0) {
                SmoothTriangle({b0, t1, t0}, {n0, n1, n0}, centre);
            } else {
                SmoothTriangle({b0, b1, t0}, {n0, n1, glm::normalize(n0 + n1)}, centre);
            }
        } else {
            // With one radius at 0 two corners coincide and Triangle drops the empty half, so
            // cones need no special case here.
            Quad(b0, b1, t1, t0, centre);
        }
        // Caps go through Triangle even when smooth, which keeps the rim a hard edge.
        if (radiusBottom > 0) {
            Triangle(base, b0, b1, centre);
        }
        if (radiusTop > 0) {
            Triangle(top, t0, t1, centre);
        }
    }
}

void MeshBuilder::Sphere(glm::vec3 centre, glm::vec3 radii, int segments, int rings, bool smooth) {
    // Unit direction: j runs from the top pole at 0 to the bottom pole at rings, and i goes round
    // the y axis.
    auto at = [&](int i, int j) {
        const float theta = PI * static_cast<float>(j) / static_cast<float>(rings);
        const float phi = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    };
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i) {
            const glm::vec3 d[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            glm::vec3 p[4], n[4];
            for (int k = 0; k < 4; ++k) {
                p[k] = centre + d[k] * radii;
                // On an ellipsoid the normal is the direction divided by the radii, not the
                // direction itself. Radii (2, 1, 1) turn (0.7, 0.7, 0) towards y, the flatter
                // side. No radius may be zero.
                n[k] = glm::normalize(d[k] / radii);
            }
            if (smooth) {
                SmoothTriangle({p[0], p[1], p[2]}, {n[0], n[1], n[2]}, centre);
                SmoothTriangle({p[0], p[2], p[3]}, {n[0], n[2], n[3]}, centre);
            } else {
                Quad(p[0], p[1], p[2], p[3], centre);
            }
        }
    }
}

void MeshBuilder::Rock(glm::vec3 centre, glm::vec3 radii, int segments, int rings, uint32_t seed) {
    auto at = [&](int i, int j) {
        // The last column reuses the first one's angle and jitter, so the seam closes exactly.
        const int wrapped = i % segments;
        const float theta = PI * static_cast<float>(j) / static_cast<float>(rings);
        const float phi = 2 * PI * static_cast<float>(wrapped) / static_cast<float>(segments);
        // Each pole has one key for all columns; otherwise its copies would be jittered apart and
        // leave the rock open.
        const uint32_t key =
            (j == 0 || j == rings) ? static_cast<uint32_t>(j) : static_cast<uint32_t>(j * 97 + wrapped);
        // Scales the radius by 0.8 up to just under 1.15; a remainder of 500 gives 0.975. Points
        // move only along their ray from the centre, so the centre stays a valid inner point.
        const float jitter = 0.8f + 0.35f * static_cast<float>(Hash(key * 7919U + seed) % 1000U) / 1000.0f;
        const glm::vec3 d(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        return centre + d * radii * jitter;
    };
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i) {
            Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), centre);
        }
    }
}

// Any nonzero slope.x makes the ramp rise along x, otherwise it rises along z, as with the
// shovel's {0, 1}.
void MeshBuilder::Wedge(glm::vec3 centre, glm::vec3 size, glm::vec2 slope) {
    const glm::vec3 h = size * 0.5f;
    // Axis along which the ramp rises (x or z) and the other ground axis.
    const int rise = slope.x != 0.0f ? 0 : 2;
    // The face list depends on this order: 0 and 1 at the low end, 2 and 3 at the high end, then 4
    // and 5 directly above 2 and 3.
    std::vector<glm::vec3> pts;
    for (float s : {-1.0f, 1.0f}) {     // along the rise axis
        for (float t : {-1.0f, 1.0f}) { // across
            glm::vec3 v(0, -h.y, 0);
            v[rise] = s * h[rise];
            // 2 - rise swaps x and z, giving the other ground axis.
            v[2 - rise] = t * h[2 - rise];
            pts.push_back(centre + v);
        }
    }
    // High edge at the positive end of the rise axis.
    pts.push_back(pts[2] + glm::vec3(0, size.y, 0));
    pts.push_back(pts[3] + glm::vec3(0, size.y, 0));
    // The box centre lies exactly on the ramp and could not tell its two sides apart, so this
    // point is moved down and towards the high end.
    const glm::vec3 inner = centre + glm::vec3(0, -h.y * 0.5f, 0) + [&] {
        glm::vec3 v(0);
        v[rise] = h[rise] * 0.4f;
        return v;
    }();
    Hull(pts, {{0, 1, 3, 2}, {2, 3, 5, 4}, {0, 1, 5, 4}, {0, 2, 4}, {1, 3, 5}}, inner);
}

void MeshBuilder::Gable(glm::vec3 centre, glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    // Points 0 to 3 are the base and 4 and 5 the ridge, which runs along x. The triangular ends
    // face -x and +x.
    std::vector<glm::vec3> pts = {
        centre + glm::vec3(-h.x, -h.y, -h.z), centre + glm::vec3(h.x, -h.y, -h.z),
        centre + glm::vec3(h.x, -h.y, h.z),   centre + glm::vec3(-h.x, -h.y, h.z),
        centre + glm::vec3(-h.x, h.y, 0),     centre + glm::vec3(h.x, h.y, 0),
    };
    Hull(pts, {{0, 1, 2, 3}, {0, 1, 5, 4}, {3, 2, 5, 4}, {0, 3, 4}, {1, 2, 5}},
         centre - glm::vec3(0, h.y * 0.4f, 0));
}

void MeshBuilder::Ring(glm::vec3 centre, float innerRadius, float outerRadius, float thickness,
                       int segments) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2 * PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 d0(std::cos(a0), 0, std::sin(a0));
        const glm::vec3 d1(std::cos(a1), 0, std::sin(a1));
        const glm::vec3 up(0, thickness, 0);
        // Inner and outer corners of one segment's underside, repeated above as 4 to 7. centre is
        // thus at the bottom of the ring.
        std::vector<glm::vec3> pts = {centre + d0 * innerRadius, centre + d1 * innerRadius,
                                      centre + d1 * outerRadius, centre + d0 * outerRadius};
        for (int k = 0; k < 4; ++k) {
            pts.push_back(pts[static_cast<size_t>(k)] + up);
        }
        // A ring's own centre lies in the hole and would turn the inner wall the wrong way. Each
        // segment is closed as its own solid round its own middle, at the price of hidden walls
        // between neighbours.
        const glm::vec3 mid = (pts[0] + pts[1] + pts[2] + pts[3]) * 0.25f + up * 0.5f;
        Hull(pts, {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}}, mid);
    }
}

// Both outlines need the same number of points, since point i below is joined to point i above.
// They should be convex, as the caps are fanned, and each point's y becomes z.
void MeshBuilder::Loft(const std::vector<glm::vec2>& bottom, float y0, const std::vector<glm::vec2>& top,
                       float y1) {
    std::vector<glm::vec3> pts;
    glm::vec3 centre(0);
    for (glm::vec2 p : bottom) {
        pts.push_back({p.x, y0, p.y});
        centre += pts.back();
    }
    for (glm::vec2 p : top) {
        pts.push_back({p.x, y1, p.y});
        centre += pts.back();
    }
    centre /= static_cast<float>(pts.size());
    const int n = static_cast<int>(bottom.size());
    std::vector<std::vector<int>> faces(2);
    for (int i = 0; i < n; ++i) {
        faces[0].push_back(i);
        faces[1].push_back(n + i);
        // Modulo closes the loop: with n = 4 the last wall is {3, 0, 4, 7}.
        faces.push_back({i, (i + 1) % n, n + (i + 1) % n, n + i});
    }
    Hull(pts, faces, centre);
}

// Copies the groups, so the builder can go on being used. Unused ones are left out, such as the
// default Soil group when every pile has its own.
ArtMesh MeshBuilder::Build() const {
    ArtMesh mesh;
    mesh.name = m_Mesh.name;
    for (const ArtGroup& group : m_Mesh.groups) {
        if (!group.corners.empty()) {
            mesh.groups.push_back(group);
        }
    }
    return mesh;
}

glm::mat4 Pose(glm::vec3 position, glm::vec3 axis, float degrees) {
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), position);
    // Rotates about the local origin first, then moves. At 0 degrees the axis is not used, so a
    // zero axis, which cannot be normalised, does no harm there.
    return degrees == 0.0f ? moved : glm::rotate(moved, glm::radians(degrees), axis);
}

} // namespace QuarnArt
