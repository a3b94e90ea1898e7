#pragma once

#include "Palette.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace QuarnArt {

// One corner of a triangle as it goes into the OBJ file.
struct ArtVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// A named group of triangles (three vertices each); becomes one "g" of the OBJ file.
struct ArtGroup {
    std::string name;
    std::vector<ArtVertex> corners;
};

// A model made of groups, coloured through palette swatches.
struct ArtMesh {
    std::string name;
    std::vector<ArtGroup> groups;

    // Triangles over all groups.
    size_t TriangleCount() const;
    // The group called `name`, or null.
    const ArtGroup* Find(const std::string& groupName) const;
};

// Builds low-poly meshes from convex primitives. Every primitive is placed through the current
// transform and coloured with the current swatch; each triangle is turned so that its normal
// faces away from the primitive's centre, which makes (b - a) x (c - a) point outward.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name);

    // Starts (or continues) the group `name`; later primitives go there.
    void Group(const std::string& name);
    // Swatch of the following primitives.
    void Colour(int swatch) { m_Swatch = swatch; }
    // Replaces the current transform.
    void SetTransform(const glm::mat4& transform) { m_Transform = transform; }
    // The current transform.
    const glm::mat4& Transform() const { return m_Transform; }
    // Back to the identity transform.
    void ResetTransform() { m_Transform = glm::mat4(1.0f); }

    // An axis-aligned box with edges chamfered by `bevel` (0 for sharp edges).
    void Box(glm::vec3 centre, glm::vec3 size, float bevel = 0.0f);
    // A frustum along +y from `base`: radii at bottom and top (a top of 0 makes a cone).
    void Cylinder(glm::vec3 base, float radiusBottom, float radiusTop, float height, int segments,
                  bool smooth = true);
    // A UV sphere scaled by `scale` on each axis.
    void Sphere(glm::vec3 centre, glm::vec3 radii, int segments, int rings, bool smooth = true);
    // A triangular prism: a ramp that rises along +z from `centre.y - size.y / 2` at the back
    // (-z) to full height at the front (+z) when `slope` is (0, 1); slope (1, 0) rises along +x.
    void Wedge(glm::vec3 centre, glm::vec3 size, glm::vec2 slope = {0, 1});
    // A roof prism: a ridge along x on top of a box of `size` (height = size.y).
    void Gable(glm::vec3 centre, glm::vec3 size);
    // A flat ring lying in the xz plane at height `y`, with a small thickness.
    void Ring(glm::vec3 centre, float innerRadius, float outerRadius, float thickness, int segments);
    // A convex loft from the polygon `bottom` at height y0 to `top` at y1 (same corner count,
    // both convex, in the xz plane); hulls, hoppers and pyramids.
    void Loft(const std::vector<glm::vec2>& bottom, float y0, const std::vector<glm::vec2>& top, float y1);
    // A rock: a sphere whose vertices are pushed in and out by a seeded hash (stays star-shaped).
    void Rock(glm::vec3 centre, glm::vec3 radii, int segments, int rings, uint32_t seed);

    // The finished mesh (empty groups dropped).
    ArtMesh Build() const;

private:
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 centre);
    void SmoothTriangle(const glm::vec3 (&p)[3], const glm::vec3 (&n)[3], glm::vec3 centre);
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 centre);
    void Hull(const std::vector<glm::vec3>& points, const std::vector<std::vector<int>>& faces,
              glm::vec3 centre);
    glm::vec3 Place(glm::vec3 p) const;
    glm::vec3 PlaceNormal(glm::vec3 n) const;

    ArtMesh m_Mesh;
    size_t m_Current = 0;
    int m_Swatch = WHITE;
    glm::mat4 m_Transform{1.0f};
};

// Rotation of `degrees` about `axis` followed by a move to `position` (helper for parts).
glm::mat4 Pose(glm::vec3 position, glm::vec3 axis = {0, 1, 0}, float degrees = 0.0f);

} // namespace QuarnArt
