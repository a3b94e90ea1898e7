#pragma once

#include "engine/render/Mesh.h"

namespace Engine {

// Built-in meshes with normals and texture coordinates, centred on the origin, y up.
class Primitives {
public:
    // A box of the given size.
    static MeshPtr Box(const Vector3& size = {1, 1, 1});
    // A flat rectangle in the x-z plane facing up (+y): floors, decals, hole layers.
    static MeshPtr Quad(float width = 1, float depth = 1);
    // An upright cylinder with caps.
    static MeshPtr Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
    // An upright cone, base at the bottom.
    static MeshPtr Cone(float radius = 0.5f, float height = 1, int segments = 24);
    // A UV sphere.
    static MeshPtr Sphere(float radius = 0.5f, int rings = 12, int segments = 24);
    // An upright capsule: `height` is the whole height, caps included.
    static MeshPtr Capsule(float radius = 0.5f, float height = 2, int segments = 24);
    // A slab (width x height x depth) whose four upright edges are rounded by `radius`.
    static MeshPtr RoundedSlab(const Vector3& size = {1, 0.2f, 1}, float radius = 0.1f,
                               int cornerSegments = 4);
};

} // namespace Engine
